' A LONGSTRING edit whose number calls a FUNCTION that runs LONGSTRING
' statements for the first time, on each pass: the edit uses its own source.
DIM a%(20), b%(20), c%(20)
LONGSTRING APPEND b%(), "abcdefgh"
FOR pass% = 1 TO 3
  LONGSTRING CLEAR a%()
  LONGSTRING MID a%(), b%(), start(pass%), 3
  PRINT pass%; " "; LGETSTR$(a%(), 1, LLEN(a%())); " "; LLEN(c%())
NEXT pass%
FUNCTION start(n%)
  IF n% = 1 THEN LONGSTRING APPEND c%(), "x"
  IF n% = 2 THEN LONGSTRING APPEND c%(), "yy"
  IF n% = 3 THEN LONGSTRING APPEND c%(), "zzz"
  start = n%
END FUNCTION
