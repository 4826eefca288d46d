' A rainbow chaser on an 8-LED strip and one status LED, left lit at the end.
SETPIN GP2, DOUT
SETPIN GP15, DOUT
DIM c%(7)
FOR phase = 0 TO 3
  FOR i = 0 TO 7
    c%(i) = RGB(32 * ((i + phase) MOD 8), 255 - 32 * i, 16 * phase)
  NEXT
  WS2812 O, GP2, 8, c%()
NEXT
WS2812 W, GP15, 1, &H40102030
DIM t%(4) = (300, 900, 300, 900, 600)
BITSTREAM GP15, 5, t%()
PRINT "GP15 now"; PIN(GP15)
DEVICE SERIALOUT GP1, 9600, "hello"
ON ERROR SKIP
WS2812 O, GP2, 9, c%()
PRINT MM.ERRMSG$
