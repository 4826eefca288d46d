PRINT "keep";
PRINT "lost"; TAB(3
PRINT "never"
