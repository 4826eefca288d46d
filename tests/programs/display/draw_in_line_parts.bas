' Drawing words and pin writes in the parts of a single-line IF and beside
' others on a line draw the same on every pass.
CLS : SETPIN GP3, DOUT : SETPIN GP4, DOUT
FOR i% = 0 TO 9
  IF i% MOD 2 THEN BOX i% * 10, 0, 5, 5, 1, RGB(RED) ELSE CIRCLE i% * 10, 50, 4, , , RGB(GREEN) : PIXEL i%, 99
  COLOUR RGB(WHITE) : LINE 0, i%, i% * 3, i% + 100 : PIN(GP3) = i% AND 1 : PORT(GP4, 1) = i%
NEXT
FOR i% = 0 TO 9 : PRINT HEX$(PIXEL(i% * 10, 0)); HEX$(PIXEL(i% * 10, 46)); PIXEL(i%, 99); : NEXT
PRINT
