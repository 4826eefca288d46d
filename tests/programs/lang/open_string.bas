' A string constant left open at the end of its line ends there.
PRINT "abc
PRINT "x:y" + "open: PRINT 'no' ' and so on
IF 1 THEN PRINT "then part
a$ = "no close
PRINT LEN(a$); "["; a$; "]"
PRINT "keep _
going
PRINT "next"
DATA 5, "open
READ q, p$ : PRINT q; p$
