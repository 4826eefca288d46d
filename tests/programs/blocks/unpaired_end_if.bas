' An END IF that closes no open IF is passed over when it is reached
x = 1
IF x = 1 THEN PRINT "one"
END IF
IF x = 2 THEN PRINT "two" ELSE PRINT "not two"
ENDIF
' The first END IF closes the block IF: a false condition goes on after it
IF x = 2 THEN
  IF x THEN PRINT "not here"
  END IF
  PRINT "after the first END IF"
END IF
FOR i = 1 TO 2
  IF i = 2 THEN PRINT "i is 2" : END IF
NEXT
PRINT "after"
