PRINT "runs"
/* The lines of a multi-line comment
FOR i = 1 TO 3
are not read as statements */
and the comment goes on to a line that starts with its end mark
*/ PRINT "not this either"
PRINT "after"
