' loop corner cases users hit
c = 0
FOR x = 0 TO 1 STEP 0.1 : c = c + 1 : NEXT
PRINT "float steps"; c; " x="; x
FOR i = 5 TO 1 : PRINT "never" : NEXT
PRINT "i after empty loop"; i
FOR i = 1 TO 3
  FOR j = 1 TO 3
    IF i * j = 4 THEN EXIT FOR
  NEXT j
NEXT
PRINT "i="; i; " j="; j
' EXIT FOR from inside SELECT CASE inside FOR inside DO
n = 0
DO
  n = n + 1
  FOR m = 1 TO 10
    SELECT CASE m
      CASE 3
        EXIT FOR
    END SELECT
  NEXT m
  IF n = 2 THEN EXIT DO
LOOP
PRINT "n="; n; " m="; m
' a GOSUB inside a SUB
SUB Report(v)
  GOSUB Twice
  PRINT "twice"; v
  EXIT SUB
Twice:
  v = v * 2
  RETURN
END SUB
Report 21
' WHILE with a string test
s$ = ""
WHILE LEN(s$) < 5 : s$ = s$ + "*" : WEND
PRINT s$
' the loop variable is a local in a SUB
SUB Count3
  LOCAL q
  FOR q = 1 TO 3 : PRINT q; : NEXT q
  PRINT
END SUB
FOR q = 10 TO 11
  Count3
NEXT q
PRINT "q="; q
DO
  LOOP UNTIL 1
RETURN
