' A single-line IF inside another's THEN or ELSE part: when its condition
' is false the rest of the line is skipped, at any depth; when true the
' rest runs.
FOR i = 1 TO 3 : IF 1 THEN c = c + 1 : IF i = 9 THEN d = i : e = i
NEXT : PRINT "then part:"; c; d; e
x = 0 : y = 0 : z = 0
IF 0 THEN x = 1 ELSE IF 0 THEN y = 1 : z = 1
PRINT "else part:"; x; y; z
a = 0 : b = 0 : c = 0 : d = 0
IF 1 THEN a = 1 : IF 1 THEN b = 1 : IF 0 THEN c = 1 : d = 1
PRINT "depth 3:"; a; b; c; d
a = 0 : b = 0
IF 1 THEN IF 1 THEN IF 1 THEN a = 1 : b = 1
PRINT "depth 3, all true:"; a; b
a = 0 : b = 0 : c = 0 : d = 0
IF 0 THEN a = 1 ELSE IF 0 THEN b = 1 ELSE c = 1 : d = 1
PRINT "inner ELSE runs:"; a; b; c; d
a = 0 : b = 0 : c = 0 : d = 0
IF 0 THEN a = 1 ELSE IF 1 THEN b = 1 ELSE c = 1 : d = 1
PRINT "inner THEN runs:"; a; b; c; d
a = 0 : b = 0 : c = 0
IF 1 THEN a = 1 : IF 1 THEN b = 2 : c = 3
PRINT "true inner:"; a; b; c
n = 0 : c = 0
FOR i = 1 TO 3 : IF 1 THEN n = n + 1 : IF i = 1 THEN c = c + 1 : NEXT
PRINT "NEXT after it:"; i; n; c
c = 0
IF 1 THEN FOR j = 1 TO 3 : IF j = 2 THEN c = c + 1 : NEXT j
PRINT "loop in the part:"; j; c
n = 0
IF 1 THEN DO : n = n + 1 : IF n > 9 THEN EXIT DO : LOOP : PRINT "never"
PRINT "EXIT DO after it:"; n
n = 0
IF 1 THEN DO : n = n + 1 : IF n > 0 THEN PRINT n; : LOOP UNTIL n = 3 : PRINT " back to DO"
s = 0
IF 1 THEN IF 1 THEN GOSUB 900 : s = s + 10 : IF 0 THEN s = s + 100 : s = s + 1000
PRINT "GOSUB in it:"; s
k = 0
IF 1 THEN k = 1 : IF "a:b" = "a" THEN k = 2 : k = 3
PRINT "quoted colon:"; k
' A loop that comes back into the inner part still finds its start before it.
c = 0
IF 1 THEN DO : IF 1 THEN FOR i = 1 TO 2 : c = c + 1 : NEXT : LOOP UNTIL c >= 4 : PRINT "back past a FOR:"; c
w = 0
IF 1 THEN WHILE w < 3 : IF 1 THEN GOSUB 800 : w = w + 1 : WEND : PRINT "back past a GOSUB:"; w
END
800 RETURN
900 s = s + 1
RETURN
