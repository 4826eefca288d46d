' The array forms tie some leading arguments together as the boards'
' documentation gives them: PIXEL's x and y, LINE's four ends, CIRCLE's x, y
' and r, TRIANGLE's six corners, BOX's and RBOX's x and y. Those are all
' arrays or all single values; every other argument (BOX's and RBOX's sizes
' too) may be either, and any array among them draws one shape per element.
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
DATA "TRIANGLE 1, 2, 3, 4, 5, 6, x1(), y1()"
DATA "LINE x1(), y1(), 5, y2()", "LINE 5, y1(), 1, 2", "LINE 1, 2, 3, 4, x1()"
DATA "PIXEL 1, y1()", "PIXEL x1(), 1", "PIXEL 1, 2, x1()"
DATA "BOX x1(), 5, 5, 5", "BOX 0, y1(), 5, 5", "BOX x1(), y1(), 5, 5", "BOX 0, 0, x1(), 4"
DATA "BOX x1(), y1(), x2(), 4, 1, y2(), 7"
DATA "RBOX 5, y1(), 5, 5", "RBOX x1(), y1(), x2(), 4", "RBOX 0, 0, 5, 5, x1()"
DATA "CIRCLE x1(), 5, x2()", "CIRCLE 10, 10, y2()", "CIRCLE 10, 10, 5, x1()"
DATA "end"

' The pixels of rows y1 to y2 from x = 0 to x2, by their strongest colour.
SUB ShowRows(y1, y2, x2)
  LOCAL x, y, r$, p
  FOR y = y1 TO y2
    r$ = ""
    FOR x = 0 TO x2
      p = PIXEL(x, y)
      IF p = 0 THEN
        r$ = r$ + "."
      ELSE IF p AND &HFF0000 THEN
        r$ = r$ + "r"
      ELSE IF p AND &HFF00 THEN
        r$ = r$ + "g"
      ELSE
        r$ = r$ + "b"
      ENDIF
    NEXT
    PRINT "  "; r$
  NEXT
END SUB

' Arrays with a single colour and line width draw one shape per element.
CLS
DIM bx(1) = (0, 10), by(1) = (0, 2), bw(1) = (4, 4), bh(1) = (3, 3)
BOX bx(), by(), bw(), bh(), 1, RGB(RED)
PRINT HEX$(PIXEL(0, 0)); " "; HEX$(PIXEL(10, 2)); " "; HEX$(PIXEL(1, 1))
' A call with empty brackets, inside an expression or alone, is a single value.
PIXEL Two() * 2, 7, RGB(GREEN)
PIXEL 3, Two(), Two() * &H400000
PRINT HEX$(PIXEL(4, 7)); " "; HEX$(PIXEL(3, 2))

' x and y arrays with a single width and height: a box at each point.
CLS
BOX bx(), by(), 4, 3, 1, RGB(RED)
PRINT "BOX x(), y(), 4, 3"
ShowRows 0, 5, 14
' x and y single, the widths and colours arrays: one box per element.
CLS
DIM wide(1) = (6, 3), col(1) = (RGB(GREEN), RGB(BLUE))
BOX 0, 0, wide(), 3, 1, col()
PRINT "BOX 0, 0, w(), 3, 1, c()"
ShowRows 0, 3, 7
' RBOX takes sizes, radius and colours from single values or arrays alike.
CLS
DIM rx(1) = (0, 8)
RBOX rx(), by(), 6, 4, 0, col()
PRINT "RBOX x(), y(), 6, 4, 0, c()"
ShowRows 0, 6, 14
' CIRCLE's line width may be an array with its x, y and r.
CLS
DIM cx(1) = (4, 14), cy(1) = (4, 4), cr(1) = (3, 3), lw(1) = (1, 3)
CIRCLE cx(), cy(), cr(), lw(), 1, RGB(RED)
PRINT "CIRCLE x(), y(), r(), lw()"
ShowRows 0, 8, 18

FUNCTION Two()
  Two = 2
END FUNCTION
