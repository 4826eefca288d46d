' A false test with no branch after it must skip to the END IF: an error.
x = 1
IF x = 1 THEN
PRINT "one"
ELSEIF x = 2 THEN
PRINT "two"
END IF
IF x = 2 THEN
PRINT "two"
PRINT "never"
