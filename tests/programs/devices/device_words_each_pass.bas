' DEVICE and BITBANG reach WS2812, BITSTREAM, LCD and SERIALOUT with the same
' arguments as the plain statements, read the same way on every pass: the
' colour and timing arrays found as the names stand then (a global, a SUB's
' LOCAL of the same name, one erased and made again); the same errors on
' the same passes.
SETPIN GP2, DOUT : SETPIN GP3, DOUT : SETPIN GP4, DOUT
DIM c%(3) = (&H10, &H20, &H30, &H40), t%(3) = (100, 200, 300, 400)
SUB own(p%)
  LOCAL c%(1)
  c%(0) = p% : c%(1) = &HFF
  BITBANG WS2812 b, GP4, 2, c%()
END SUB
LCD INIT GP10, GP11, GP12, GP13, GP14, GP15
FOR pass% = 1 TO 4
  c%(1) = pass%
  DEVICE WS2812 O, GP2, pass%, c%()
  own pass% * 3
  BITBANG BITSTREAM GP3, pass%, t%()
  DEVICE BITSTREAM GP3, 2, t%() and what follows
  PRINT pass%; PIN(GP3);
  DEVICE LCD 1, pass%, "d" + STR$(pass%)
  DEVICE SERIALOUT GP1, 9600 * pass%, "x"
  ON ERROR SKIP
  BITBANG WS2812 S, GP2, 2, z()
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  DEVICE BITSTREAM GP3, 3, z()
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  DEVICE WS2812 O, GP2, 1, c%(), 5
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  BITBANG SERIALOUT GP1, 1 - pass%, "x"
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  DEVICE BITSTREAM GP3 2, t%()
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  DEVICE NOTHING 1
  PRINT " ["; MM.ERRMSG$; "]"
  IF pass% = 1 THEN DIM z(1) : z(1) = &H123456
  IF pass% = 2 THEN ERASE z : DIM z(3) : z(2) = 99
  IF pass% = 3 THEN ERASE z : DIM STRING z(3)
NEXT pass%
