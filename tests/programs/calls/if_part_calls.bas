' A SUB call, GOSUB or ON ... GOSUB in a single-line IF's THEN or ELSE part:
' when the routine returns, the pieces after the call run too.
x = 1
IF x THEN Hello : PRINT "after"
IF x = 0 THEN PRINT "no" ELSE Hello : PRINT "else after"
IF x THEN CALL Hello : Hello : PRINT "twice"
IF x THEN GOSUB Greet : PRINT "after gosub"
IF x THEN ON 2 GOSUB Greet, Wave : PRINT "after on gosub"
IF x THEN IF x > 0 THEN Hello : PRINT "nested after"
IF x THEN PRINT "first"; : Hello : PRINT "last" ELSE PRINT "not else"
IF x THEN Hello :  : PRINT "empty piece skipped"
FOR i = 1 TO 3
  IF i <> 2 THEN Hello : PRINT "loop"; i
NEXT
Outer
Count 3
PRINT "f ="; F()
Walk 1
Walk 3
AC = 3
IF AC < 52 THEN WP$ = "w" : GOSUB 2010 : GOTO 960
PRINT "not reached"
960 PRINT "at 960 "; WP$
' Pieces that leave for good still end the part.
IF x THEN GOTO Done : PRINT "never"
PRINT "never either"
Done:
IF x THEN Leave : PRINT "after leave"
IF x THEN GOSUB Back : PRINT "after back"
END

SUB Hello
  PRINT "hello"
END SUB

SUB Outer
  IF 1 THEN Inner : PRINT "outer rest"
  PRINT "outer end"
END SUB

SUB Inner
  IF 1 THEN Hello : PRINT "inner rest"
END SUB

SUB Count(n)
  IF n > 0 THEN Count n - 1 : PRINT n;
  IF n = 3 THEN PRINT
END SUB

FUNCTION F()
  IF 1 THEN Hello : F = 5
END FUNCTION

SUB moverow
  PRINT "move"
END SUB

SUB Walk(l)
  IF l > 2 THEN moverow : EXIT SUB
  PRINT "walk rest"; l
END SUB

SUB Leave
  IF 1 THEN EXIT SUB : PRINT "never in leave"
  PRINT "never after exit"
END SUB

Greet: PRINT "greet" : RETURN
Wave: PRINT "wave" : RETURN
Back: IF 1 THEN RETURN : PRINT "never in back"
PRINT "never after return"
RETURN

2010 PRINT "at 2010 "; WP$
RETURN
