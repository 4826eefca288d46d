PRINT "must not run"
FOR i = 1 TO 2
  FOR j = 1 TO 2
    PRINT i; j
NEXT j, i
