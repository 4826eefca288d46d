' A FOR whose first test fails, with no NEXT to skip to
PRINT "before"
FOR i = 3 TO 1
PRINT "not here"
