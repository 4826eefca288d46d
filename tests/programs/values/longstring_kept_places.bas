' A LONGSTRING statement that runs again finds its array as a look-up would
' find it now: an array erased and declared again, given another shape,
' passed to a SUB as different arguments, or LOCAL at each depth of a
' recursion; the same statement text at other places (IF parts, EXECUTE)
' keeps its own destination.
DIM a%(4), b%(4)
FOR k% = 1 TO 3
  LONGSTRING APPEND a%(), STR$(k%)
  IF k% = 1 THEN ERASE a% : DIM a%(6) : LONGSTRING APPEND a%(), "new"
NEXT k%
LONGSTRING PRINT a%()
FOR k% = 1 TO 4
  ON ERROR SKIP : LONGSTRING APPEND b%(), "x"
  IF MM.ERRNO THEN PRINT k%; " "; MM.ERRMSG$
  IF k% = 2 THEN ERASE b% : DIM b!(4)
  IF k% = 3 THEN ERASE b! : DIM b%(1, 2)
NEXT k%
ERASE b% : DIM b%(3)
FOR k% = 1 TO 4
  IF k% MOD 2 THEN Add a%(), "<" + STR$(k%) + ">" ELSE Add b%(), "[" + STR$(k%) + "]"
NEXT k%
SUB Add(x%(), t$)
  LONGSTRING APPEND x%(), t$
END SUB
LONGSTRING PRINT a%()
LONGSTRING PRINT b%()
LONGSTRING CLEAR b%()
FOR k% = 1 TO 4
  IF k% MOD 2 THEN LONGSTRING APPEND b%(), "o" ELSE LONGSTRING APPEND a%(), "e"
NEXT k%
LONGSTRING PRINT a%()
LONGSTRING PRINT b%()
FOR k% = 1 TO 2
  EXECUTE "LONGSTRING APPEND b%(), " + CHR$(34) + "v" + CHR$(34)
NEXT k%
LONGSTRING PRINT b%()
PRINT Deep$(3)
FUNCTION Deep$(n%)
  LOCAL d%(3)
  LONGSTRING APPEND d%(), STR$(n%)
  IF n% > 1 THEN Deep$ = Deep$(n% - 1)
  LONGSTRING APPEND d%(), "."
  Deep$ = LGETSTR$(d%(), 1, 20) + "|" + Deep$
END FUNCTION
