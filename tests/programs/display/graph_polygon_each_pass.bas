' LINE GRAPH and POLYGON with a count read their arrays as the names stand
' on each pass: a global, a SUB's LOCAL of the same name, arrays passed to a
' SUB, an array erased and made again with another size, one not declared;
' the same errors on the same passes.
FUNCTION Row$(y, x2)
  LOCAL x, r$, p
  FOR x = 0 TO x2
    p = PIXEL(x, y)
    IF p = RGB(WHITE) THEN
      r$ = r$ + "#"
    ELSE IF p = RGB(RED) THEN
      r$ = r$ + "r"
    ELSE IF p = RGB(BLUE) THEN
      r$ = r$ + "b"
    ELSE
      r$ = r$ + "."
    ENDIF
  NEXT
  Row$ = r$
END FUNCTION
DIM x%(3) = (0, 3, 6, 9), y%(3) = (0, 0, 0, 0)
SUB own(k%)
  LOCAL x%(1), y%(1)
  x%(0) = k% : x%(1) = k% + 2 : y%(0) = 2 : y%(1) = 2
  LINE GRAPH x%(), y%(), RGB(RED)
END SUB
SUB shape(n%, x%(), y%())
  POLYGON n%, x%(), y%(), RGB(WHITE), RGB(BLUE)
END SUB
DIM px%(3) = (0, 4, 4, 0), py%(3) = (4, 4, 7, 7)
FOR pass% = 1 TO 4
  CLS
  y%(3) = pass%
  LINE GRAPH x%(), y%()
  own pass%
  shape 3 + (pass% > 2), px%(), py%()
  px%(1) = 4 + pass%
  ON ERROR SKIP
  LINE GRAPH z(), y%(), RGB(RED)
  PRINT pass%; " "; MM.ERRMSG$;
  ON ERROR SKIP
  POLYGON pass% + 1, x%(), z()
  PRINT " / "; MM.ERRMSG$;
  ON ERROR SKIP
  LINE GRAPH x%(), y%(), 1, 2
  PRINT " / "; MM.ERRMSG$
  FOR r% = 0 TO 7 : PRINT "  "; Row$(r%, 12) : NEXT
  IF pass% = 1 THEN DIM z(3)
  IF pass% = 2 THEN ERASE z : DIM z(5)
  IF pass% = 3 THEN ERASE z : DIM z(3) : z(2) = 5
NEXT pass%
