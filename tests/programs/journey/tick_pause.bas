' a heartbeat on SETTICK while the main loop pauses
DIM ticks = 0, fastTicks = 0
SETTICK 100, Beat
SETTICK 250, Fast, 2
start = TIMER
PAUSE 1000
PRINT "ticks"; ticks; " fast"; fastTicks
SETTICK 0, Beat
SETTICK 0, 0, 2
t0 = ticks
PAUSE 500
PRINT "stopped:"; ticks = t0
el = TIMER - start
PRINT "elapsed ok:"; el >= 1500 AND el < 1600
SETTICK 50, LabelTick, 3
PAUSE 120
SETTICK 0, 0, 3
PRINT "label ticks"; lt
SETTICK 500, Beat, 5
END
SUB Beat
  ticks = ticks + 1
END SUB
SUB Fast
  fastTicks = fastTicks + 1
END SUB
LabelTick:
  lt = lt + 1
  IRETURN
