' STATIC counters, LOCAL shadows, EXIT SUB / FUNCTION, CONST
OPTION EXPLICIT
OPTION BASE 1
CONST LIMIT = 3
DIM INTEGER i
DIM STRING msg = "global"
DIM FLOAT f = 1.5
SUB Counter
  STATIC n
  n = n + 1
  PRINT "call"; n
END SUB
SUB Shadow
  LOCAL msg AS STRING
  msg = "local"
  PRINT msg;
  IF LIMIT = 3 THEN EXIT SUB
  PRINT "never"
END SUB
FUNCTION FirstOver(v(), lim) AS INTEGER
  LOCAL INTEGER k
  FOR k = 1 TO 5
    IF v(k) > lim THEN
      FirstOver = k
      EXIT FUNCTION
    ENDIF
  NEXT k
  FirstOver = -1
END FUNCTION
FUNCTION Depth(n) AS INTEGER
  IF n = 0 THEN
    Depth = 0
  ELSE
    Depth = 1 + Depth(n - 1)
  ENDIF
END FUNCTION
FOR i = 1 TO LIMIT : Counter : NEXT
Shadow
PRINT " "; msg
DIM v(5) = (1, 5, 2, 8, 3)
PRINT FirstOver(v(), 4), FirstOver(v(), 9)
PRINT Depth(49)
PRINT i, f
ON ERROR SKIP
LIMIT = 4
PRINT MM.ERRMSG$
ON ERROR SKIP
undeclared = 1
PRINT MM.ERRMSG$
PRINT Depth(50)
