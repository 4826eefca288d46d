' I2C WRITE, READ and CHECK read their words and arguments the same way,
' and raise the same errors, on every pass of a loop as on the first.
SETPIN GP0, GP1, I2C
I2C OPEN 100, 1000
DIM r%(3), d%(2) = (8, 7, 5)
a% = &H68
FOR pass% = 1 TO 2
  I2C WRITE &H68, 0, 2, 8, pass% + 1
  I2C WRITE a%, 0 , 1, 8
  i2c read a%, 0, 1, v%
  I2C READ &H68, 0, 2, r%()
  PRINT v%; r%(0); r%(1); MM.I2C;
  I2C WRITE &H68, 0, 3, d%()
  I2C READ (a%), 0, 1, s$
  PRINT ASC(s$);
  I2C CHECK a% : PRINT MM.I2C;
  I2C CHECK &H50 : PRINT MM.I2C;
  I2C WRITE &H50, 0, 1, 0 : PRINT MM.I2C
  ON ERROR SKIP
  I2C WRITE 200, 0, 1, 0
  PRINT "1: "; MM.ERRMSG$
  ON ERROR SKIP
  I2C WRITE &H68, 0, 0, 0
  PRINT "2: "; MM.ERRMSG$
  ON ERROR SKIP
  I2C READ &H68, 0, 256, r%()
  PRINT "3: "; MM.ERRMSG$
  ON ERROR SKIP
  I2C WRITE &H68 0, 1, 0
  PRINT "4: "; MM.ERRMSG$
  ON ERROR SKIP
  I2C WRITE &H68, 0, 1
  PRINT "5: "; MM.ERRMSG$
  ON ERROR SKIP
  I2C WRITE &H68, 0, 3, 8
  PRINT "6: "; MM.ERRMSG$
  ON ERROR SKIP
  I2C READ &H68, 0, 2, v%
  PRINT "7: "; MM.ERRMSG$
  ON ERROR SKIP
  I2C CHECK &H68, 1
  PRINT "8: "; MM.ERRMSG$
  ON ERROR SKIP
  I2C FETCH &H68
  PRINT "9: "; MM.ERRMSG$
  ON ERROR SKIP
  I2C WRITE &H68, , 1, 0
  PRINT "10: "; MM.ERRMSG$
  ON ERROR SKIP
  I2C WRITE "a", 0, 1, 0
  PRINT "11: "; MM.ERRMSG$
  ON ERROR SKIP
  I2C READ &H68, 0, 1, r%(), 5
  PRINT "12: "; MM.ERRMSG$
NEXT pass%
