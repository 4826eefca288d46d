' A DO UNTIL whose condition holds, with no LOOP to skip to, in a single-line IF
PRINT "before"
IF 1 THEN DO UNTIL 1 : PRINT "not here"
PRINT "nor here"
