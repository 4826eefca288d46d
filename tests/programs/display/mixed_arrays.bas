' The leading arguments of an array form (the coordinates, sizes and radius)
' are all arrays or all single values; the ones after them (line width,
' colours) may be either.
DIM x1(1), y1(1), x2(1), y2(1), x3(1), y3(1)
CLS
DO
  READ s$
  IF s$ = "end" THEN EXIT DO
  ON ERROR SKIP
  EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
LOOP
DATA "TRIANGLE x1(), y1(), x2(), y2(), 35, y3()", "TRIANGLE 1, 2, 3, y2(), 5, 6"
DATA "LINE x1(), y1(), 5, y2()", "LINE 5, y1(), 1, 2", "PIXEL 1, y1()", "PIXEL x1(), 1"
DATA "BOX x1(), y1(), 5, 5", "BOX 0, 0, x1(), 4", "RBOX x1(), y1(), x2(), 4", "CIRCLE x1(), 5, x2()"
DATA "CIRCLE 10, 10, y2()", "end"

' Arrays with a single colour and line width draw one shape per element.
DIM bx(1) = (0, 10), by(1) = (0, 2), bw(1) = (4, 4), bh(1) = (3, 3)
BOX bx(), by(), bw(), bh(), 1, RGB(RED)
PRINT HEX$(PIXEL(0, 0)); " "; HEX$(PIXEL(10, 2)); " "; HEX$(PIXEL(1, 1))
' A call with empty brackets inside an expression is a single value.
PIXEL Two() * 2, 7, RGB(GREEN)
PRINT HEX$(PIXEL(4, 7))
FUNCTION Two()
  Two = 2
END FUNCTION
