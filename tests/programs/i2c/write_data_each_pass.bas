' The data of I2C WRITE and SPI WRITE (numbers, texts, FUNCTION calls and
' whole arrays) is read the same way, with the same errors, on every pass
' of a loop as on the first and under EXECUTE.
SETPIN GP0, GP1, I2C : I2C OPEN 100, 1000
SETPIN GP16, GP19, GP18, SPI : SPI OPEN 1000000, 0, 8
DIM r%(3), d%(4) = (8, 7, 5, 4, 3), s$(2)
s$(0) = "I2C WRITE &H68, 0, 3, 8, 1"
s$(1) = "I2C WRITE &H68, 0, 2, 8, " + CHR$(34) + "a" + CHR$(34) + " 1"
s$(2) = "SPI WRITE 2, 1"
FUNCTION nine%(k%)
  I2C WRITE &H68, 0, 2, 8, 9
  nine% = k% + 9
END FUNCTION
FOR pass% = 1 TO 3
  I2C WRITE &H68, 0, 3, 8, pass%, nine%(pass%)
  I2C READ &H68, 0, 1, v% : I2C WRITE &H68, 0, 1, 8 : I2C READ &H68, 0, 2, r%()
  PRINT v%; r%(0); r%(1);
  I2C WRITE &H68, 0, 4, 8, CHR$(65 + pass%) + "B", 3
  I2C WRITE &H68, 0, 1, 8 : I2C READ &H68, 0, 3, r%() : PRINT r%(0); r%(1); r%(2);
  I2C WRITE &H68, 0, 4, 8, d%(), 1
  I2C WRITE &H68, 0, 1, 8 : I2C READ &H68, 0, 3, r%() : PRINT r%(0); r%(1); r%(2);
  SPI WRITE 3, 1, &H80 OR (pass% << 4), 0 : SPI READ 3, r%() : PRINT r%(1); r%(2)
  ON ERROR SKIP : I2C WRITE &H68, 0, 3, 8, 1 : PRINT "1: "; MM.ERRMSG$
  ON ERROR SKIP : I2C WRITE &H68, 0, 2, 8, "a" 1 : PRINT "2: "; MM.ERRMSG$
  ON ERROR SKIP : I2C WRITE &H68, 0, 2, 8, 1, : PRINT "3: "; MM.ERRMSG$
  ON ERROR SKIP : I2C WRITE &H68, 0, 2, 8, 1 / 0 : PRINT "4: "; MM.ERRMSG$
  ON ERROR SKIP : I2C WRITE &H68, 0, 2, 8, q%() : PRINT "5: "; MM.ERRMSG$
  ON ERROR SKIP : SPI WRITE 2, 1 : PRINT "6: "; MM.ERRMSG$
  ON ERROR SKIP : SPI WRITE 2 1, 2 : PRINT "7: "; MM.ERRMSG$
  ON ERROR SKIP : SPI WRITE 0, 1 : PRINT "8: "; MM.ERRMSG$
  ON ERROR SKIP : EXECUTE s$(pass% - 1) : PRINT "9: "; MM.ERRMSG$
NEXT
