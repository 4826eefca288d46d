' The array forms of PIXEL, LINE, BOX, RBOX, CIRCLE and TRIANGLE, and
' POLYGON with an array of counts, read their arrays as the names stand on
' each pass: a global, a SUB's LOCAL of the same name, arrays passed to a
' SUB, an array erased and made again with another size, a FUNCTION whose
' name() is a number, values that are not finite; the same errors on the
' same passes.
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
    ELSE IF p = 0 THEN
      r$ = r$ + "."
    ELSE
      r$ = r$ + "o"
    ENDIF
  NEXT
  Row$ = r$
END FUNCTION
FUNCTION two()
  two = 2
END FUNCTION
SUB Show(label$)
  PRINT label$; " "; MM.ERRMSG$
  LOCAL r%
  FOR r% = 0 TO 9 : PRINT "  "; Row$(r%, 24) : NEXT
END SUB
SUB own(k%)
  LOCAL x%(1), y%(1)
  x%(0) = k% : x%(1) = k% + 3 : y%(0) = 1 : y%(1) = 1
  PIXEL x%(), y%(), RGB(RED)
  BOX x%(), y%(), 2, two(), 1, RGB(BLUE)
END SUB
SUB tri(a(), b())
  TRIANGLE a(), b(), a(), b(), a(), b(), RGB(WHITE), RGB(RED)
END SUB
DIM x%(2) = (0, 5, 10), y%(2) = (0, 2, 4), w%(2) = (2, 3, 4)
DIM n%(1) = (3, 0), px%(3) = (14, 18, 18, 14), py%(3) = (0, 0, 4, 4)
DIM ta(0) = (20), tb(0) = (2)
DIM q(1)
FOR pass% = 1 TO 4
  CLS
  x%(1) = 4 + pass%
  BOX x%(), y%(), w%(), 2, 1, RGB(WHITE), RGB(RED)
  own pass% * 2
  CIRCLE x%(), y%(), w%(), , , RGB(BLUE)
  LINE x%(), w%(), x%(), y%(), 1 + pass% MOD 2
  RBOX x%(), w%(), 3, 2, 0
  tri ta(), tb()
  POLYGON n%(), px%(), py%(), RGB(BLUE), RGB(WHITE)
  ON ERROR SKIP
  PIXEL x%(), z(), RGB(RED)
  Show "pass" + STR$(pass%)
  ON ERROR SKIP
  PIXEL x%(), y%(), 1, 2
  PRINT "  extra: "; MM.ERRMSG$
  ON ERROR SKIP
  BOX x%(), y%(), , 2
  PRINT "  empty: "; MM.ERRMSG$
  ON ERROR SKIP
  PIXEL q(), q(), RGB(WHITE)
  PRINT "  not finite: "; MM.ERRMSG$
  IF pass% = 1 THEN DIM z(1) = (1, 2)
  IF pass% = 2 THEN ERASE z : DIM z(0)
  IF pass% = 3 THEN ERASE z : DIM z(5) : n%(0) = 4 : q(0) = 1E308 * 10 : q(1) = q(0) - q(0)
NEXT pass%
