' SETPIN's bus form reads its pins the same way, and raises the same errors
' in the same order, on every pass of a loop as on the first and under
' EXECUTE: pins written GPn (in any order, the bus word in either case),
' pins given by number or variable, too few or too many, and pins that
' cannot take the bus's roles.
DIM e$(2)
e$(0) = "SETPIN GP0, GP1, I2C"
e$(1) = "SETPIN GP0, GP40, I2C"
e$(2) = "SETPIN GP2, GP1, I2C"
sda% = 1
FOR pass% = 1 TO 3
  SETPIN GP0, GP1, I2C : PRINT pass%; " "; MM.INFO(PIN 1); " "; MM.INFO(PIN 2);
  SETPIN GP0, OFF : SETPIN GP1, OFF
  SETPIN GP1, GP0, i2c : PRINT " "; MM.INFO(PIN 1);
  SETPIN GP0, OFF : SETPIN GP1, OFF
  SETPIN GP16, GP19, GP18, SPI : PRINT " "; MM.INFO(PIN 21);
  SETPIN GP16, OFF : SETPIN GP19, OFF : SETPIN GP18, OFF
  SETPIN sda%, 2, I2C : PRINT " "; MM.INFO(PIN 1)
  SETPIN GP0, OFF : SETPIN GP1, OFF
  ON ERROR SKIP : SETPIN GP0, GP40, I2C : PRINT "1: "; MM.ERRMSG$
  ON ERROR SKIP : SETPIN GP0, GP2, I2C : PRINT "2: "; MM.ERRMSG$
  ON ERROR SKIP : SETPIN GP0, GP1, GP2, I2C : PRINT "3: "; MM.ERRMSG$
  ON ERROR SKIP : SETPIN GP16, GP19, SPI : PRINT "4: "; MM.ERRMSG$
  ON ERROR SKIP : SETPIN GP0 GP1, I2C : PRINT "5: "; MM.ERRMSG$
  ON ERROR SKIP : SETPIN GP3, GP3, SPI : PRINT "6: "; MM.ERRMSG$
  ON ERROR SKIP : SETPIN GP0, GP1, I2C, : PRINT "7: "; MM.ERRMSG$
  ON ERROR SKIP : EXECUTE e$(pass% - 1) : PRINT "8: "; MM.ERRMSG$
  SETPIN GP0, OFF : SETPIN GP1, OFF
NEXT pass%
