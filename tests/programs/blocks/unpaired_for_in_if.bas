' A FOR in a single-line IF whose first test fails, with no NEXT after it there
PRINT "before"
IF 1 THEN FOR i = 5 TO 1 : PRINT "not here"
NEXT i
