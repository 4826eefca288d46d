' LINE with a width: a horizontal or vertical line of positive width lies
' below (right of) the given points; a negative width is centred on them.
OPTION LCDPANEL ILI9341
DATA "LINE 3, 4, 8, 4, 3", "LINE 3, 4, 8, 4, -3", "LINE 4, 2, 4, 7, 2", "LINE 4, 2, 4, 7, -2"
DATA "LINE 2, 2, 6, 6, 3", "LINE 5, 5, 5, 5, 2", "LINE 3, 4, 8, 4, 0", ""
DO
  READ s$ : IF s$ = "" THEN EXIT DO
  CLS
  EXECUTE s$ + ", RGB(WHITE)"
  PRINT s$
  FOR y = 0 TO 9
    r$ = ""
    FOR x = 0 TO 10
      IF PIXEL(x, y) THEN r$ = r$ + "#" ELSE r$ = r$ + "."
    NEXT
    PRINT "  "; r$
  NEXT
LOOP
