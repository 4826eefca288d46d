' The MCP3008 takes the first 1 clocked in as its start bit, wherever it
' falls in a byte; differential mode gives IN+ less IN- (0 below it).
SETPIN GP16, GP19, GP18, SPI
SPI OPEN 1000000, 0, 8
PRINT "start bit at the top of the first byte"
FOR ch = 1 TO 7
  a = SPI(&HC0 OR (ch << 3)) : b = SPI(0) : c = SPI(0)
  PRINT ch; a; b; c; ((a AND 1) << 9) OR (b << 1) OR (c >> 7)
NEXT
PRINT "start bit in the middle of the first byte"
a = SPI(&H06) : b = SPI(&HC0) : c = SPI(0)
PRINT a; b; c; ((b AND 15) << 6) OR (c >> 2)
PRINT "differential pairs"
FOR pair = 2 TO 7
  a = SPI(1) : b = SPI(pair << 4) : c = SPI(0)
  PRINT pair; a; b; c
NEXT
DIM r%(2)
SPI WRITE 2, &H01, &H30
SPI READ 1, r%()
PRINT "written, then read:"; r%(0)
