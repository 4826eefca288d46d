' Two SETTICK timers against a busy loop, and a PAUSE an interrupt cuts short.
SETTICK 100, FAST
SETTICK 250, SLOW, 2
DO
  X = X + 1
LOOP UNTIL F >= 10
SETTICK 0, FAST
SETTICK 0, SLOW, 2
PRINT "fast"; F; " slow"; S
T0 = TIMER
SETTICK 50, ONCE, 3
PAUSE 200
PRINT "paused about"; CINT((TIMER - T0) / 10) * 10
SUB FAST
  F = F + 1
END SUB
SUB SLOW
  S = S + 1
END SUB
SUB ONCE
  SETTICK 0, ONCE, 3
  PRINT "once"
END SUB
