' IR SEND takes about 25 ms, during which the program waits.
SETPIN GP5, IR
IR dev, key, Heard
t = TIMER
IR SEND GP2, 3, 9
PRINT "IR SEND took"; TIMER - t; " ms"
PAUSE 5
END
SUB Heard
  PRINT "heard"; dev; key
END SUB
