PRINT "must not run"
x = 1 /* one */ + 2
