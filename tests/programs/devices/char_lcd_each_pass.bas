' The LCD statement's print form and CMD and DATA read their arguments as
' they stand on each pass of a loop: a position or C8/C16 centring, a text
' or a number; the same errors on the same passes.
LCD INIT GP2, GP3, GP4, GP5, GP6, GP7
col% = 3
FOR pass% = 1 TO 3
  LCD 1, col% + pass%, "p" + STR$(pass%)
  LCD 2, C16, LEFT$("abcdef", pass% * 2)
  lcd 2, c8, pass% * 11
  LCD DATA 65 + pass%, 66
  LCD CMD &H80 + pass%
  ON ERROR SKIP
  LCD pass% + 2, 1, "x"
  PRINT pass%; " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  LCD 1, 100 * pass%, "x"
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  LCD DATA 250 + pass% * 3
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  LCD 1, C8 + 1, "z"
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  LCD 1, 1, "z", 2
  PRINT " ["; MM.ERRMSG$; "]"
NEXT pass%
