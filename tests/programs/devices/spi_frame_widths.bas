' SPI frames are as wide as SPI OPEN says. In 16-bit frames the MCP3008
' answers as its datasheet's 16-bit timing has it: the start bit at bit 8
' of the first word, B9 and B8 in its low bits, B7 to B0 at the top of the
' second. Channel 2 reads 255, channel 7 reads 895.
SETPIN GP16, GP19, GP18, SPI
SPI OPEN 1000000, 0, 16
FOR ch = 2 TO 7 STEP 5
  a = SPI(&H0180 OR (ch << 4)) : b = SPI(0)
  PRINT ch; a; b; ((a AND 3) << 8) OR (b >> 8)
NEXT
DIM r%(1)
SPI WRITE 1, &H01F0
SPI READ 2, r%()
PRINT "WRITE then READ"; r%(0); r%(1)
SPI CLOSE
SETPIN GP16, GP19, GP18, SPI
SPI OPEN 1000000, 0, 4
PRINT "4-bit frames:"; SPI(&H1); SPI(&HF); SPI(0); SPI(0); SPI(0); SPI(0)
SPI CLOSE
