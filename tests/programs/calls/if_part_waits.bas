' A routine called from a single-line IF's part that waits (PAUSE, INPUT, a
' key), runs for many time slices or is interrupted still returns into the
' part.
SETTICK 30, Tick, 1
t0 = TIMER
IF 1 THEN Nap : PRINT "after nap"; TIMER - t0 >= 100
SETTICK 0, 0, 1
IF 1 THEN Ask : PRINT "hello "; n$
IF 1 THEN GOSUB WaitKey : PRINT "key "; k$
IF 1 THEN Busy 20000 : PRINT "after busy"
PRINT "ticks"; ticks > 0
END

SUB Nap
  PAUSE 100
  PRINT "woke"
END SUB

SUB Ask
  INPUT "Name"; n$
END SUB

SUB Busy(n)
  LOCAL i
  FOR i = 1 TO n : s = s + 1 : NEXT
  PRINT "busy"; s
END SUB

SUB Tick
  ticks = ticks + 1
END SUB

WaitKey:
DO
  k$ = INKEY$
LOOP UNTIL k$ <> ""
RETURN
