PRINT "a\tb"
OPTION ESCAPE
PRINT "not reached"
