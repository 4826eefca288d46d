' =< and => are the other spellings of <= and >=, wherever comparisons stand.
F = 13 : a = 2 : b = 3 : s$ = "b"
PRINT 3 =< 4; 4 =< 4; 5 =< 4; 3 => 4; 4 => 4; 5 => 4
PRINT s$ => "a"; s$ =< "a"; a=>b; a=<b; (a =< b) AND (b => a)
x = a => b : y = a =< b : PRINT x; y
IF F=>13 THEN PRINT "F=>13"
IF F=<12 THEN PRINT "wrong" ELSE PRINT "not F=<12"
DO WHILE a =< 4 : a = a + 1 : LOOP : PRINT a
PRINT EVAL("2 => 1"); EVAL("2 =< 1")
FOR k = 1 TO 3
  SELECT CASE k
    CASE IS =< 1 : PRINT "IS =< 1"
    CASE IS => 3 : PRINT "IS => 3"
    CASE ELSE : PRINT "between"
  END SELECT
NEXT
PRINT 1 => 2 => 3
