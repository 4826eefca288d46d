FOR x = 1 TO 4
  IF x = 1 THEN
    PRINT "one"
  ELSEIF x = 2 THEN PRINT "ignored"
    PRINT "two"
  ELSE IF x = 3 THEN
    PRINT "three"
  ELSE PRINT "ignored too"
    PRINT "other"
  END IF
NEXT
x = 1
IF x THEN PRINT "a": PRINT "b" ELSE PRINT "c"
x = 0
IF x THEN PRINT "a": PRINT "b" ELSE PRINT "c"
' the first ELSE belongs to the outer IF
a = 0: b = 0
IF a THEN IF b THEN PRINT 1 ELSE PRINT 2
a = 1
IF a THEN IF b THEN PRINT 1 ELSE PRINT 2
IF 1 THEN GOTO 100: PRINT "not here"
PRINT "skipped"
100 PRINT "line 100"
IF 1 THEN 200
PRINT "skipped too"
200 PRINT "line 200"
IF 1 THEN PRINT "quote: ELSE"; ELSE PRINT "no"
PRINT
IF 0 THEN
ENDIF
PRINT "end"
