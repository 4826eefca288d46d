' THEN may be left out before GOTO: the line jumps when the condition holds
' and goes on to the next line when it does not, the rest of the line
' skipped.
x = 1
IF x = 1 GOTO there
PRINT "not here"
there:
PRINT "at there"
IF x = 2 GOTO 100 : PRINT "skipped: the condition is false"
PRINT "x is not 2"
IF x = 1 GOTO 100 ELSE PRINT "not here either"
PRINT "not here"
100 PRINT "at 100"
IF x = 0 GOTO there ELSE PRINT "else part"
