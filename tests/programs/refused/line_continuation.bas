PRINT "must not run"
x = 1 + _
2
PRINT x + _
