GOSUB sub1
PRINT "after"
IF 1 THEN GOSUB sub1: PRINT "this too"
PRINT "after if"
ON 2 GOTO l1, l2, l3
l1: PRINT "l1"
l2: PRINT "l2"
ON 0 GOTO l1, l2
ON 4 GOTO l1, l2, l3
ON 1.5 GOSUB sub1, sub2
PRINT "after on"
ON 3 GOSUB sub1, sub2, nowhere
l3: GOTO 10
010 PRINT "not 10"
10 PRINT "ten"
END
PRINT "never"
sub1: PRINT "in sub1"
RETURN
sub2: PRINT "in sub2"
RETURN extra text
