PRINT "must not run"
FOR i = 1 TO 2
LOOP
