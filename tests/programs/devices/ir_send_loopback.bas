' IR SEND is heard by the program's own receiver while loop-back is on and
' the receiver is open; codes are rounded; a code out of range stops the run.
SETPIN GP5, IR
IR dev, key, Heard
IR SEND GP2, 31, 127
PAUSE 10
IR SEND 4, 7.4, 0.5
PAUSE 10
IR CLOSE
IR SEND GP2, 1, 1
PAUSE 10
PRINT "calls"; calls
IR SEND GP2, 32, 0
END
SUB Heard
  calls = calls + 1
  PRINT "heard"; dev; key
END SUB
