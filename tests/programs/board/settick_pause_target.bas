' SETTICK PAUSE, target [, nbr] and SETTICK RESUME, target [, nbr] as the
' boards' documentation has them: nbr is the timer, 1 when left out, and
' target its interrupt routine. A paused timer keeps the time it had left.
SETTICK 10, T1
SETTICK 10, T2, 2
PAUSE 25
SETTICK PAUSE, T1
PAUSE 50
PRINT "timer 1 paused:"; n1; ", timer 2 ran on:"; n2
SETTICK RESUME, T1
PAUSE 50
PRINT "timer 1 resumed:"; n1
SETTICK PAUSE, T2, 2
DATA "SETTICK PAUSE, Nosuch, 2", "SETTICK PAUSE, T1, 5", "SETTICK RESUME, T1, 3", "SETTICK PAUSE 1", ""
DO
  READ s$ : IF s$ = "" THEN EXIT DO
  ON ERROR SKIP : EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
LOOP
PAUSE 30
PRINT "timer 2 paused:"; n2
END
SUB T1 : n1 = n1 + 1 : END SUB
SUB T2 : n2 = n2 + 1 : END SUB
