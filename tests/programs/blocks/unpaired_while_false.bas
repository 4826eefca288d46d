' A false WHILE with no WEND to skip to
PRINT "before"
WHILE 0
PRINT "not here"
