' WRITE SCRATCHPAD keeps TH, TL and the configuration; the resolution goes
' to the next conversion, and ALARM SEARCH compares the last conversion with
' TH and TL. The sensor reads 21.5 degrees.
DIM p(8)
ShowPad "power-on"
ONEWIRE WRITE GP2, 1, 5, &HCC, &H4E, 30, &HF6, &H1F
ShowPad "written 30, -10, 9 bits"
ONEWIRE WRITE GP2, 1, 5, &HCC, &H4E, 1, 2, &HFF
ShowPad "written 1, 2, &HFF"
PRINT "after a reset the bytes stay"
ONEWIRE RESET GP2
ShowPad "reset"
PRINT "alarm search, TH and TL against 21 whole degrees"
DATA 22, 10, 21, 10, 30, 21, 127, -128, 22, 20, 0, 0
FOR i = 1 TO 6
  READ th, tl
  ONEWIRE WRITE GP2, 1, 5, &HCC, &H4E, th AND 255, tl AND 255, &H7F
  PRINT th; tl; " before converting:"; Answers();
  ONEWIRE WRITE GP2, 1, 2, &HCC, &H44
  PAUSE 750 ' the 12-bit conversion time
  PRINT ", after:"; Answers()
NEXT

SUB ShowPad what$
  ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE
  ONEWIRE READ GP2, 0, 9, p(0), p(1), p(2), p(3), p(4), p(5), p(6), p(7), p(8)
  PRINT what$; ": TH "; HEX$(p(2)); " TL "; HEX$(p(3)); " config "; HEX$(p(4))
END SUB

' 1 when the sensor takes part in an alarm search (the first ROM bit and its
' complement read 0 and 1), 0 when it stays silent (1 and 1).
FUNCTION Answers()
  ONEWIRE WRITE GP2, 1, 1, &HEC
  ONEWIRE READ GP2, 4, 2, b0, b1
  Answers = (b0 = 0 AND b1 = 1)
END FUNCTION
