' CONVERT T takes the conversion time of the resolution: read slots give 0
' while it runs and 1 once it is done, and the scratchpad keeps its old
' reading until then. COPY SCRATCHPAD keeps TH, TL and the configuration in
' the sensor's EEPROM and RECALL E2 brings them back. The sensor reads 21.5
' degrees.
DIM p(8)
ShowPad "power-on"
ONEWIRE WRITE GP2, 1, 2, &HCC, &H44
PAUSE 700 : ShowPad "read too early, 700 ms after CONVERT T"
PAUSE 50 : ShowPad "750 ms after"
FOR bits = 9 TO 12
  ONEWIRE WRITE GP2, 1, 5, &HCC, &H4E, 75, 70, (bits - 9) * 32 + &H1F
  start = TIMER
  ONEWIRE WRITE GP2, 1, 2, &HCC, &H44
  ONEWIRE READ GP2, 4, 1, first
  ONEWIRE READ GP2, 0, 1, firstByte
  DO : PAUSE 1 : ONEWIRE READ GP2, 4, 1, done : LOOP UNTIL done
  took = TIMER - start
  t = 93.75 * 2 ^ (bits - 9)
  PRINT bits; " bits: read slots"; first; firstByte; done; ", done within 3 ms of"; t; " ms:"; (took >= t) * (took < t + 3)
NEXT
PRINT "EEPROM"
ONEWIRE WRITE GP2, 1, 5, &HCC, &H4E, 30, &HF6, &H3F
ONEWIRE WRITE GP2, 1, 2, &HCC, &H48
ONEWIRE WRITE GP2, 1, 5, &HCC, &H4E, 1, 2, &H7F
ShowPad "written 1, 2"
ONEWIRE WRITE GP2, 1, 2, &HCC, &HB8
ONEWIRE READ GP2, 4, 1, done
ShowPad "recalled, done" + STR$(done)

SUB ShowPad what$
  ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE
  ONEWIRE READ GP2, 0, 9, p(0), p(1), p(2), p(3), p(4), p(5), p(6), p(7), p(8)
  PRINT what$; ":"; (p(1) * 256 + p(0)) / 16; " TH "; HEX$(p(2)); " TL "; HEX$(p(3)); " config "; HEX$(p(4))
END SUB
