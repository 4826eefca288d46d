PRINT "a"
PRINT "b"
PRINT @(0, 0) "X"; TAB(1E12); "y"
