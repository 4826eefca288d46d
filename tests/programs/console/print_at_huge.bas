PRINT "a";
PRINT @(1e300, 0) "b"
