' I2C, I2C2, SPI, SPI2, COM1 and COM2 open only once SETPIN has given them
' their pins; closing a bus returns its pins to not configured, and it needs
' them again to open.
DIM o$(5), p$(5), c$(5)
q$ = CHR$(34)
o$(0) = "I2C OPEN 100, 1000" : p$(0) = "SETPIN GP1, GP0, I2C" : c$(0) = "I2C CLOSE"
o$(1) = "I2C2 OPEN 400, 1000" : p$(1) = "SETPIN GP2, GP3, I2C2" : c$(1) = "I2C2 CLOSE"
o$(2) = "SPI OPEN 1000000, 0, 8" : p$(2) = "SETPIN GP16, GP19, GP18, SPI" : c$(2) = "SPI CLOSE"
o$(3) = "SPI2 OPEN 1000000, 0, 8" : p$(3) = "SETPIN GP10, GP8, GP11, SPI2" : c$(3) = "SPI2 CLOSE"
o$(4) = "OPEN " + q$ + "COM1:9600" + q$ + " AS #1" : p$(4) = "SETPIN GP13, GP12, COM1" : c$(4) = "CLOSE #1"
o$(5) = "OPEN " + q$ + "COM2:" + q$ + " AS #2" : p$(5) = "SETPIN GP5, GP4, COM2" : c$(5) = "CLOSE #2"
PRINT "-- no pins"
FOR i = 0 TO 5 : Try o$(i) : NEXT
PRINT "-- one pin taken back"
FOR i = 0 TO 5 : EXECUTE p$(i) : NEXT
SETPIN GP0, DOUT : SETPIN GP5, OFF
Try o$(0) : Try o$(5)
PRINT "-- with their pins"
EXECUTE p$(0) : EXECUTE p$(5)
FOR i = 0 TO 5 : Try o$(i) : NEXT
Pins
PRINT "-- closed"
FOR i = 0 TO 5 : Try c$(i) : NEXT
Pins
FOR i = 0 TO 5 : Try o$(i) : NEXT

SUB Try s$
  ON ERROR SKIP : EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
END SUB

SUB Pins
  LOCAL g, m$
  FOR g = 0 TO 19
    m$ = MM.INFO(PIN MM.INFO(PINNO "GP" + STR$(g)))
    IF m$ <> "OFF" THEN PRINT "GP"; STR$(g); " "; m$; ", ";
  NEXT
  PRINT
END SUB
