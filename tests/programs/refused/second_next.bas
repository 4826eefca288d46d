PRINT "before"
FOR j = 1 TO 3
  FOR i = 1 TO 10
    IF i > 2 THEN
      NEXT i
    END IF
    PRINT i
  NEXT i
NEXT j
