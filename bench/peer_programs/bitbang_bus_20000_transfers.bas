' A two-wire bus bit-banged as a hobbyist does for a sensor the board has
' no controller for: SDA on GP2 and SCL on GP3, the data line let go by
' making its pin an input with its pull-up, and pulled low by making it an
' output at 0. Each transfer sends an address and a register, then reads
' two bytes back, acknowledging the first; what comes back and the
' acknowledgements go into a checksum.
SETPIN GP3, DOUT : PIN(GP3) = 1
SETPIN GP2, DIN, PULLUP
c% = 0
FOR t% = 1 TO 20000
  StartBit
  a% = SendByte(&H90)
  a% = a% + SendByte(t% AND 255)
  hi% = ReadByte(0)
  lo% = ReadByte(1)
  StopBit
  c% = (c% * 7 + a% + hi% * 256 + lo% + t%) MOD 1000003
NEXT t%
PRINT c%
END

SUB Release
  SETPIN GP2, DIN, PULLUP
END SUB

SUB PullLow
  SETPIN GP2, DOUT : PIN(GP2) = 0
END SUB

SUB StartBit
  Release : PIN(GP3) = 1 : PullLow : PIN(GP3) = 0
END SUB

SUB StopBit
  PullLow : PIN(GP3) = 1 : Release
END SUB

' The bits go out highest first, each clocked by a pulse on SCL; the
' device's acknowledgement is read on the ninth.
FUNCTION SendByte(b%)
  LOCAL k%
  FOR k% = 7 TO 0 STEP -1
    IF (b% >> k%) AND 1 THEN Release ELSE PullLow
    PIN(GP3) = 1 : PIN(GP3) = 0
  NEXT k%
  Release : PIN(GP3) = 1 : SendByte = PIN(GP2) : PIN(GP3) = 0
END FUNCTION

FUNCTION ReadByte(last%)
  LOCAL k%, v%
  Release
  FOR k% = 1 TO 8
    PIN(GP3) = 1 : v% = (v% << 1) OR PIN(GP2) : PIN(GP3) = 0
  NEXT k%
  IF last% THEN Release ELSE PullLow
  PIN(GP3) = 1 : PIN(GP3) = 0
  ReadByte = v%
END FUNCTION
