PRINT "must not run"
OPTION ESCAPE
PRINT "a\tb"
