PRINT "a";
ERROR "boom"
PRINT "b"
