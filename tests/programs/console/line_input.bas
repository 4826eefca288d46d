PRINT "k";
LINE INPUT a$
PRINT "[" + a$ + "]"
INPUT "", x, y$
PRINT x; y$
