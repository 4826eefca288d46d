' TEMPR( ) makes the sensor convert as CONVERT T does: its scratchpad holds
' the same reading afterwards, at TEMPR's resolution. The sensor reads 21.5.
DIM p(8)
ShowPad "power-on"
PRINT "TEMPR"; TEMPR(GP2)
ShowPad "after TEMPR"
TEMPR START GP2, 3
PRINT "TEMPR at 12 bits"; TEMPR(GP2)
ShowPad "after TEMPR at 12 bits"
SUB ShowPad what$
  ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE
  ONEWIRE READ GP2, 0, 9, p(0), p(1), p(2), p(3), p(4), p(5), p(6), p(7), p(8)
  PRINT what$; ":"; (p(1) * 256 + p(0)) / 16
END SUB
