' SETTICK timers fire on time while the program waits: a 1 ms tick fires
' each ms of a PAUSE, and four 10 ms timers all keep their pace.
t0 = TIMER
SETTICK 1, One, 1
PAUSE 1000
SETTICK 0, One, 1
PRINT "1 ms tick in 1000 ms:"; ones
SETTICK 10, A, 1 : SETTICK 10, B, 2 : SETTICK 10, C, 3 : SETTICK 10, D, 4
PAUSE 500
FOR k = 1 TO 4 : SETTICK 0, 0, k : NEXT
PRINT "four 10 ms timers in 500 ms:"; ta; tb; tc; td
' PAUSE and RESUME keep the count: 30 ms of 40 were gone when paused.
SETTICK 40, E, 2
PAUSE 30
SETTICK PAUSE, E, 2
PAUSE 200
PRINT "paused:"; te
SETTICK RESUME, E, 2
PAUSE 9
PRINT "9 ms after resume:"; te
PAUSE 2
PRINT "11 ms after resume:"; te
SETTICK 0, 0, 2
ON ERROR SKIP : SETTICK PAUSE, E, 3
PRINT MM.ERRMSG$
ON ERROR SKIP : SETTICK RESUME, E, 5
PRINT MM.ERRMSG$
END
SUB One : ones = ones + 1 : END SUB
SUB A : ta = ta + 1 : END SUB
SUB B : tb = tb + 1 : END SUB
SUB C : tc = tc + 1 : END SUB
SUB D : td = td + 1 : END SUB
SUB E : te = te + 1 : END SUB
