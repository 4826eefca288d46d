PRINT 1; 2
PRINT -1
PRINT "a", "b"
PRINT
PRINT "x";
PRINT "y"
PRINT TAB(5); "x"
PRINT "abcdef"; TAB(3); "x"
PRINT TAB (5) "z"
PRINT 1 2
? "short"
PRINT "p",
PRINT "q"
