' The simulation tick drives SETTICK timers
n = 0
SETTICK 100, Tock, 2
DO WHILE n < 3
  PAUSE 10
LOOP
SETTICK 0, Tock, 2
PRINT n
SUB Tock
  n = n + 1
END SUB
