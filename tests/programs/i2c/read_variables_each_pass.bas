' I2C READ, SPI READ, PIO READ and ONEWIRE READ store into plain variables
' and elements on every pass: a global, a SUB's LOCAL of the same name, an
' element whose index moves, a string variable; a variable erased and made
' again, or made by the READ itself; the same errors on the same passes.
SETPIN GP16, GP19, GP18, SPI : SPI OPEN 1000000, 0, 8
SETPIN GP0, GP1, I2C : I2C OPEN 100, 1000
I2C WRITE &H68, 0, 8, 0, &H00, &H30, &H12, 1, &H24, &H06, &H30
DIM r%(3), s$
SUB own(depth%)
  LOCAL v%, t$
  I2C WRITE &H68, 0, 1, depth%
  I2C READ &H68, 0, 1, v%
  I2C WRITE &H68, 0, 1, depth%
  I2C READ &H68, 0, 2, t$
  PRINT " local"; depth%; v%; LEN(t$);
  IF depth% < 2 THEN own depth% + 1
END SUB
FOR pass% = 1 TO 4
  I2C WRITE &H68, 0, 1, pass%
  I2C READ &H68, 0, 1, v%
  I2C WRITE &H68, 0, 1, pass%
  I2C READ &H68, 0, 1, r%(pass% - 1)
  I2C WRITE &H68, 0, 1, 0
  I2C READ &H68, 0, 3, s$
  PRINT pass%; v%; r%(pass% - 1); ASC(s$); LEN(s$);
  own 1
  SPI WRITE 2, &H01, &H80 + pass% * 16 : SPI READ 1, w : PRINT " spi"; w;
  PIO READ 0, 0, 1, p : PRINT " pio"; p;
  PIO READ 0, 0, 1, r%(pass% MOD 4) : PRINT r%(pass% MOD 4);
  ONEWIRE READ GP2, 4, 1, ow : PRINT " ow"; ow;
  ONEWIRE READ GP2, 4, 2, ow, r%(0) : PRINT ow; r%(0);
  IF pass% = 2 THEN made = 5
  I2C WRITE &H68, 0, 1, 0
  I2C READ &H68, 0, 1, made : PRINT " made"; made
  ON ERROR SKIP : I2C READ &H68, 0, 2, v% : PRINT "  a: "; MM.ERRMSG$
  ON ERROR SKIP : I2C READ &H68, 0, 1, v%, w : PRINT "  b: "; MM.ERRMSG$
  ON ERROR SKIP : PIO READ 0, 0, 1, p q : PRINT "  c: "; MM.ERRMSG$
  ON ERROR SKIP : ONEWIRE READ GP2, 4, 2, ow : PRINT "  d: "; MM.ERRMSG$
  ON ERROR SKIP : ONEWIRE READ GP2, 4, 1, ow, ow : PRINT "  e: "; MM.ERRMSG$
  ON ERROR SKIP : PIO READ 0, 0, 1, r%(9) : PRINT "  f: "; MM.ERRMSG$
  ON ERROR SKIP : ONEWIRE READ GP2, 4, 1, 5 : PRINT "  g: "; MM.ERRMSG$
  ON ERROR SKIP : PIO READ 0, 0, 1, s$ : PRINT "  h: "; MM.ERRMSG$
  IF pass% = 2 THEN ERASE made
  IF pass% = 3 THEN ERASE v% : DIM STRING v%
NEXT pass%
PRINT v%
