' interrupt timing with PAUSE cut short
SETTICK 300, T
t0 = TIMER
PAUSE 1000
PRINT "pause took"; TIMER - t0; " hits"; hits; " at"; at
SETTICK 0, T
END
SUB T
  hits = hits + 1
  IF hits = 1 THEN at = TIMER - t0 : PAUSE 200
END SUB
