' Reads the MCP3008's channels over SPI: one exchange at a time with SPI( ),
' then with WRITE and READ, then on the second bus.
SETPIN GP16, GP19, GP18, SPI : SETPIN GP12, GP11, GP10, SPI2
SPI OPEN 1000000, 0, 8
FOR ch = 1 TO 7
  a = SPI(1) : b = SPI(&H80 OR (ch << 4)) : c = SPI(0)
  PRINT ch; (b AND 3) * 256 + c
NEXT
DIM r%(2)
SPI WRITE 3, 1, &H90, 0
SPI READ 3, r%()
PRINT "after a whole write"; r%(0); r%(1); r%(2)
SPI WRITE 2, 1, &HA0
SPI READ 1, x
PRINT "low byte"; x
SPI2 OPEN 500000, 0, 8
SPI2 WRITE 2, 1, &HF0
SPI2 READ 1, s$
PRINT "SPI2 channel 7 low byte"; ASC(s$)
SPI CLOSE
PRINT SPI(1)
