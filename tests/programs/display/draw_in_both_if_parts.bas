' Drawing commands and pin writes in both parts of a single-line IF each
' read their own arguments as the parts run in turn, and raise their own
' errors.
SETPIN GP2, DOUT : SETPIN GP3, DOUT
FOR i% = 1 TO 6
  IF i% MOD 2 THEN PIXEL i%, 1, RGB(RED) : BOX i%, 3, 1, 1 : PIN(GP2) = 1 ELSE PIXEL i%, 2, RGB(BLUE) : LINE i%, 4, i%, 5, 1, RGB(GREEN) : PIN(GP3) = i%
  PRINT i%; PIXEL(i%, 1); PIXEL(i%, 2); PIXEL(i%, 3); PIXEL(i%, 4); PIN(GP2); PIN(GP3)
  PIN(GP2) = 0 : PIN(GP3) = 0
  ON ERROR SKIP
  IF i% MOD 2 THEN CIRCLE 10, 10 ELSE BOX 1, 2, 3
  PRINT MM.ERRMSG$
NEXT
