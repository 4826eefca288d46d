' a timer keeps counting while a FUNCTION computes
DIM beats = 0
SETTICK 10, Beat
FUNCTION SlowSum(n)
  LOCAL i, s
  FOR i = 1 TO n
    s = s + i
  NEXT
  SlowSum = s
END FUNCTION
PRINT "start";
r = SlowSum(3000)
PRINT " sum"; r
PAUSE 100
SETTICK 0, Beat
PRINT "beats>0:"; beats > 0
PRINT "line";
PAUSE 30
PRINT " end"
SUB Beat
  beats = beats + 1
  IF beats = 1000 THEN x = 1 / 0
END SUB
SUB Broken(a)
  PRINT "in broken"
  PRINT a / 0
END SUB
Broken 5
