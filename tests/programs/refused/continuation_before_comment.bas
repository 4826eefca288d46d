PRINT "must not run"
PRINT 1 _ ' a comment after the mark
PRINT 2
