PRINT "start"
PAUSE 20000
PRINT "never"
