' PRINT forms that programs rely on
? "short form"
PRINT
PRINT 1 2
PRINT "a";
PRINT
PRINT "x",
PRINT "y";
PRINT "z"
PRINT TAB(3); "t"; TAB(1); "u"
PRINT @(-5, -5) "corner"
PRINT "after"
PRINT "unclosed
