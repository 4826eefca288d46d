' MATH( ) of LOG10, COSH, SINH, TANH, ATAN3 and RAND in loops: their
' numbers from variables, elements and a FUNCTION, under OPTION ANGLE
' DEGREES too, and the same errors on the same passes.
DIM v(3)
FUNCTION half(x)
  half = x / 2
END FUNCTION
FOR k% = 1 TO 3
  v(k%) = k% * 10
  PRINT MATH(LOG10 v(k%)); MATH(COSH half(k%)); MATH(SINH -k%); MATH(TANH k% / 4)
  PRINT MATH(ATAN3 k%, 2 - k%); MATH(ATAN3 half(-k%), -1) + 1
  IF k% = 2 THEN OPTION ANGLE DEGREES
NEXT
OPTION ANGLE RADIANS
MATH RANDOMIZE 7
FOR k% = 1 TO 3 : r = MATH(RAND) : PRINT r >= 0 AND r < 1; : NEXT
PRINT
FOR k% = 0 TO 2
  ON ERROR SKIP
  x = MATH(LOG10 k% - 1)
  PRINT k%; " "; MM.ERRMSG$; x
  ON ERROR SKIP
  x = MATH(ATAN3 k%, "a")
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  x = MATH(COSH "b")
  PRINT MM.ERRMSG$
NEXT
PRINT MATH( atan3 1 , 1 ) * 4
