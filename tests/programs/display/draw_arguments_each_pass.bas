' The drawing words read their arguments the same way, and raise the same
' errors, on every pass of a loop, in a program line and under EXECUTE.
DIM s$(11)
s$(0)="BOX 1 2, 3, 4" : s$(1)="BOX 1, 2, 3" : s$(2)="BOX , 1, 2, 3" : s$(3)="BOX 1, 2, 3, 4, , , "
s$(4)="CIRCLE 50, 50, 20, , 0.5, , RGB(RED)" : s$(5)="COLOUR 1 2" : s$(6)="CLS 1, 2" : s$(7)="LINE 1, 2, " + CHR$(34) + "a" + CHR$(34) + ", 4"
s$(8)="PIXEL 1, 2,, 3" : s$(9)="ARC 50, 50, 10, , 0, 90" : s$(10)="TRIANGLE 1,2,3,4,5,6 7" : s$(11)="BOX 1, 2, 3, 4, 1 / 0"
FOR pass% = 1 TO 2
  ON ERROR SKIP
  BOX 1 2, 3, 4
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  BOX 1, 2, 3
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  BOX , 1, 2, 3
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  BOX 1, 2, 3, 4, , , 
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  CIRCLE 50, 50, 20, , 0.5, , RGB(RED)
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  COLOUR 1 2
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  CLS 1, 2
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  LINE 1, 2, "a", 4
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  PIXEL 1, 2,, 3
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  ARC 50, 50, 10, , 0, 90, RGB(BLUE)
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  TRIANGLE 1,2,3,4,5,6 7
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  BOX 1, 2, 3, 4, 1 / 0
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  BOX 1, 2, 3, 4, 1, 2, 3,
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  CIRCLE 1, 2, (3
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  COLOUR
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  CLS 
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  BOX 1, 2, 3, 4,, "x"
  PRINT MM.ERRMSG$
  FOR e% = 0 TO 11
    ON ERROR SKIP
    EXECUTE s$(e%)
    PRINT e%; MM.ERRMSG$
  NEXT
NEXT
CLS RGB(BLUE)
BOX 10, 10, 30, 20, 2, RGB(RED), RGB(GREEN)
RBOX 50, 10, 30, 20, , RGB(RED), RGB(WHITE)
CIRCLE 100, 100, 20, 3, 1.5, RGB(YELLOW), RGB(CYAN)
ARC 150, 150, 10, 20, 30, 200, RGB(MAGENTA)
TRIANGLE 1, 200, 50, 220, 20, 300, RGB(RED), RGB(GREEN)
LINE 0, 0, 239, 319, 2
COLOUR RGB(BLACK), RGB(WHITE) : PIXEL 5, 5
FOR i% = 0 TO 6
  PRINT HEX$(PIXEL(10 + i%, 10 + i%)); " "; HEX$(PIXEL(50 + i% * 2, 12)); " "; HEX$(PIXEL(100, 80 + i% * 3)); " ";
  PRINT HEX$(PIXEL(i% * 40, i% * 53)); " "; HEX$(PIXEL(150 + i% * 3, 140))
NEXT
