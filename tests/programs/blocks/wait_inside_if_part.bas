' A wait (PAUSE, SYNC) inside a single-line IF's part ends the slice, not the
' part: the rest of the part runs once the wait is over, with interrupts,
' GOSUB, nested IFs and TRACE ON showing the line once
DIM n% = 0
IF 1 THEN PAUSE 5 : PRINT "after pause"
x% = 0
IF x% THEN PRINT "no" ELSE PRINT "else"; : PAUSE 2 : PRINT " then" : PAUSE 1 : PRINT "twice"
FOR i% = 1 TO 3
  IF i% > 1 THEN PAUSE 1 : PRINT "loop"; i% : n% = n% + i%
NEXT
PRINT "n"; n%
SUB waits(k%)
  IF k% THEN PAUSE 3 : PRINT "sub"; k% : waits(k% - 1)
END SUB
waits(2)
SETTICK 2, tick
t% = 0
IF 1 THEN PAUSE 20 : PRINT "ticks seen"; t% > 0
SETTICK 0, 0
IF 1 THEN PAUSE 1 : GOSUB there : PRINT "back"
IF 1 THEN IF 1 THEN PAUSE 1 : PRINT "inner"
SYNC 10, M
IF 1 THEN SYNC : PRINT "synced"
TRACE ON
IF 1 THEN PAUSE 1 : PRINT "traced"
TRACE OFF
IF 1 THEN PAUSE 1 : ERROR "late"
END
there:
  PRINT "there"
  RETURN
tick:
  t% = t% + 1
  IRETURN
