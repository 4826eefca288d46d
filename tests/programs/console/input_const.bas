CONST c = 1
PRINT "go"
INPUT "c"; c
PRINT c
