PRINT "must not run"
/* The lines of a block comment
FOR i = 1 TO 3
are not read as statements */
PRINT "after"
