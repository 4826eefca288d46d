' SPI READ and I2C READ store into the whole array their target names as
' the name finds it on each pass: a global, a SUB's LOCAL of the same name,
' an array passed to a SUB, one erased and made again with another size or
' type, one not declared; the same errors on the same passes.
SETPIN GP16, GP19, GP18, SPI : SPI OPEN 1000000, 0, 8
SETPIN GP0, GP1, I2C : I2C OPEN 100, 1000
I2C WRITE &H68, 0, 8, 0, &H00, &H30, &H12, 1, &H24, &H06, &H30
DIM r%(3)
SUB fill(r%(), n%)
  I2C WRITE &H68, 0, 1, 0
  I2C READ &H68, 0, n%, r%()
END SUB
SUB own(depth%)
  LOCAL r%(1)
  I2C WRITE &H68, 0, 1, depth%
  I2C READ &H68, 0, 2, r%()
  IF depth% < 2 THEN own depth% + 1
  PRINT " local"; depth%; r%(0); r%(1);
END SUB
FOR pass% = 1 TO 5
  I2C WRITE &H68, 0, 1, pass%
  I2C READ &H68, 0, 2, r%()
  PRINT pass%; r%(0); r%(1); r%(2);
  own 1
  DIM q%(2)
  fill q%(), 3
  PRINT " param"; q%(0); q%(1); q%(2);
  fill r%(), 2
  PRINT " global"; r%(0); r%(1)
  ERASE q%
  SPI WRITE 2, &H01, &H80 + pass% * 16 : SPI READ 2, r%() : PRINT " spi"; r%(0); r%(1);
  ON ERROR SKIP
  SPI READ 1, z() : PRINT " z "; MM.ERRMSG$;
  I2C WRITE &H68, 0, 1, 0
  ON ERROR SKIP
  I2C READ &H68, 0, 3, z()
  PRINT " / "; MM.ERRMSG$;
  IF pass% = 2 OR pass% = 3 THEN PRINT z(0); z(1);
  IF pass% = 4 THEN PRINT z(0, 0); z(1, 0); z(2, 0); z(0, 1);
  IF pass% = 5 THEN PRINT ASC(z(0)); ASC(z(1)); ASC(z(2)); LEN(z(3));
  PRINT
  IF pass% = 1 THEN DIM z(4)
  IF pass% = 2 THEN ERASE z : DIM z(1)
  IF pass% = 3 THEN ERASE z : DIM z(2, 1)
  IF pass% = 4 THEN ERASE z : DIM STRING z(3)
NEXT pass%
