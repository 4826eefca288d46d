' A jump from a single-line IF's part leaves the part whatever its target:
' the statement after the IF, the IF itself or a far one. Each case runs
' three times round a loop (its first run and its later ones).
FOR r% = 1 TO 3
  IF r% THEN GOTO g1 : PRINT " past";
g1: PRINT " g1";
NEXT r%
PRINT
' The IF after another statement of its line.
FOR r% = 1 TO 3
  a% = r% : IF a% THEN GOTO g2 : PRINT " past";
g2: PRINT " g2";
NEXT r%
PRINT
FOR r% = 1 TO 3
  IF r% THEN ON r% GOTO o1, o1, o1 : PRINT " past";
o1: PRINT " o1";
NEXT r%
PRINT
' A GOSUB's RETURN comes back into the rest of the part.
FOR r% = 1 TO 3
  IF r% THEN GOSUB h1 : PRINT " back"; : GOTO e1
h1: PRINT " h1"; : RETURN
e1: NEXT r%
PRINT
FOR r% = 1 TO 3
  IF r% THEN ON 1 GOSUB h2 : PRINT " back"; : GOTO e2
h2: PRINT " h2"; : RETURN
e2: NEXT r%
PRINT
' The IF itself, and a far statement.
n% = 0
s1: IF n% < 3 THEN n% = n% + 1 : GOTO s1 : PRINT " past";
PRINT "self"; n%
FOR r% = 1 TO 3
  IF r% THEN GOTO f1 : PRINT " past";
  PRINT " skipped";
f1: PRINT " far";
NEXT r%
PRINT
' A RETURN and an EXIT SUB whose caller's next statement is the IF's.
FOR r% = 1 TO 3
  d% = 0 : GOSUB deep : PRINT " d"; d%;
NEXT r%
PRINT
FOR r% = 1 TO 3
  ex 0
NEXT r%
PRINT
FOR r% = 1 TO 3
  PRINT fx(0);
NEXT r%
PRINT
END

deep: d% = d% + 1
IF d% = 1 THEN GOSUB deep ELSE RETURN : PRINT " past";
PRINT " up"; : RETURN

SUB ex(n%)
  IF n% = 0 THEN ex 1 ELSE EXIT SUB : PRINT " past";
  PRINT " ex"; n%;
END SUB

FUNCTION fx(n%)
  IF n% = 0 THEN fx = fx(1) + 10 ELSE fx = 1 : EXIT FUNCTION : PRINT " past";
  fx = fx + 100
END FUNCTION
