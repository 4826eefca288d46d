' PIXEL( ) reads the same on every pass of a loop as on its first, inside
' the panel and off it, with its arguments worked out each time.
CLS
FOR i% = 0 TO 3
  PIXEL i%, i% * 2, RGB(i% * 40, 255 - i%, i% + 0.5)
NEXT i%
FOR pass% = 1 TO 2
  FOR i% = 0 TO 3
    PRINT HEX$(PIXEL(i%, i% * 2)); " "; PIXEL(i% + 0.5, i% * 2 - 0.5) = PIXEL(i%, i% * 2); " ";
  NEXT i%
  PRINT PIXEL(-1, 0); PIXEL(0, MM.VRES); PIXEL(MM.HRES - 1, MM.VRES - 1)
  ON ERROR SKIP
  z = PIXEL(1, "a")
  PRINT MM.ERRMSG$
NEXT pass%
