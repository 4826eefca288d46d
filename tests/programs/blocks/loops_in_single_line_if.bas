' FOR, DO and WHILE loops that stand wholly in a single-line IF run only
' when that part runs
x = 1
IF x THEN FOR t = 1 TO 3 : PRINT t; : NEXT t : PRINT " done"
IF x = 0 THEN FOR t = 1 TO 3 : PRINT t; : NEXT t ELSE PRINT "else part"
IF x = 0 THEN PRINT "no" ELSE FOR t = 1 TO 2 : PRINT t; : NEXT : PRINT " in the else part"
IF x THEN FOR t = 1 TO 0 : PRINT "never" : NEXT : PRINT "skipped to here"
n = 0 : IF x THEN DO : n = n + 1 : LOOP UNTIL n >= 4 : PRINT "n ="; n
IF x THEN DO WHILE n > 10 : PRINT "never" : LOOP : PRINT "do skipped"
IF x THEN DO : n = n - 1 : IF n < 4 THEN EXIT DO : LOOP : PRINT "n ="; n
IF x THEN WHILE n < 7 : n = n + 1 : WEND : PRINT "n ="; n
IF x THEN WHILE 0 : PRINT "never" : WEND : PRINT "while skipped"
IF x THEN FOR a = 1 TO 2 : FOR b = 1 TO 2 : PRINT a * 10 + b; : NEXT b, a : PRINT
IF x THEN FOR a = 1 TO 5 : PRINT a; : IF a = a THEN EXIT FOR : NEXT : PRINT " exit at"; a
IF x THEN FOR a = 1 TO 4 : PRINT a; : IF a = a THEN CONTINUE FOR : PRINT "never" : NEXT : PRINT " continued"
IF x THEN IF x THEN FOR t = 1 TO 2 : PRINT t; : NEXT : PRINT " nested IF"
IF x THEN FOR t = 1 TO 0 : PRINT "a : NEXT : b" : NEXT : PRINT "a quoted NEXT is passed over"
IF x THEN FOR t = 1 TO 2
  PRINT "a later line"; t
NEXT t
s = 0
IF x THEN FOR t = 1 TO 3 : GOSUB 900 : NEXT t : PRINT "sum"; s
END
900 s = s + t
RETURN
