' Shapes from arrays: TRIANGLE stops at the first triangle whose six values
' are all -1, POLYGON draws one polygon for each count of its first array,
' and LINE GRAPH joins its n points with n - 1 lines.
SUB ShowRows(y1, y2, x2)
  LOCAL x, y, r$, p
  FOR y = y1 TO y2
    r$ = ""
    FOR x = 0 TO x2
      p = PIXEL(x, y)
      IF p = RGB(WHITE) THEN
        r$ = r$ + "#"
      ELSE IF p = RGB(RED) THEN
        r$ = r$ + "r"
      ELSE IF p = RGB(GREEN) THEN
        r$ = r$ + "g"
      ELSE IF p = RGB(BLUE) THEN
        r$ = r$ + "b"
      ELSE
        r$ = r$ + "."
      ENDIF
    NEXT
    PRINT "  "; r$
  NEXT
END SUB

CLS
DIM x1(2) = (0, -1, 10), y1(2) = (0, -1, 0), x2(2) = (4, -1, 14), y2(2) = (0, -1, 0)
DIM x3(2) = (0, -1, 10), y3(2) = (4, -1, 4)
TRIANGLE x1(), y1(), x2(), y2(), x3(), y3(), RGB(WHITE), RGB(RED)
PRINT "TRIANGLE, the second all -1"
ShowRows 0, 5, 15

CLS
DIM n%(3) = (3, 4, 0, 3)
DIM x%(9) = (0, 4, 0, 6, 10, 10, 6, 20, 24, 20)
DIM y%(9) = (0, 0, 4, 0, 0, 4, 4, 0, 0, 4)
DIM c%(1) = (RGB(RED), RGB(GREEN)), f%(1) = (RGB(BLUE), RGB(WHITE))
POLYGON n%(), x%(), y%(), c%(), f%()
PRINT "POLYGON n%(), x%(), y%(), c%(), f%(): 0 ends the counts"
ShowRows 0, 5, 25
CLS
POLYGON n%(), x%(), y%(), RGB(WHITE)
PRINT "POLYGON n%(), x%(), y%(), colour"
ShowRows 0, 5, 25

CLS
DIM gx(4) = (0, 4, 8, 12, 16), gy(4) = (4, 0, 4, 0, 4)
LINE GRAPH gx(), gy(), RGB(GREEN)
PRINT "LINE GRAPH"
ShowRows 0, 5, 18

DIM n2%(1) = (3, 2), n3%(1) = (4, 7), one%(0) = (RGB(RED)), hx(3)
ON ERROR SKIP
POLYGON n2%(), x%(), y%()
PRINT MM.ERRMSG$
ON ERROR SKIP
POLYGON n3%(), x%(), y%()
PRINT MM.ERRMSG$
ON ERROR SKIP
POLYGON n%(), x%(), y%(), one%()
PRINT MM.ERRMSG$
ON ERROR SKIP
LINE GRAPH hx(), gy()
PRINT MM.ERRMSG$
