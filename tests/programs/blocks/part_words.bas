' SUB calls, EXIT, CONTINUE, ON ... GOTO / GOSUB and the DO words in
' single-line IF parts, each run many times: the same results every time.
total% = 0
DIM e%(3)
FOR i% = 1 TO 6
  IF i% MOD 2 THEN Add i%, 10 : PRINT "odd"; total% ELSE Add i% * 2, 1 : PRINT "even"; total%
NEXT i%
s$ = ""
FOR i% = 1 TO 4
  IF i% > 2 THEN Join s$, CHR$(64 + i%) ELSE Join s$, "-"
NEXT i%
PRINT s$
FOR i% = 1 TO 10
  IF i% = 4 THEN EXIT FOR
  IF i% = 2 THEN CONTINUE FOR
  PRINT "for"; i%
NEXT i%
PRINT "left at"; i%
n% = 0
DO
  n% = n% + 1
  IF n% MOD 3 = 0 THEN CONTINUE DO ELSE IF n% > 7 THEN EXIT DO
  PRINT "do"; n%;
LOOP
PRINT
FOR i% = 1 TO 4
  IF i% > 0 THEN ON i% GOSUB one, two, three : PRINT " back"; i%
NEXT i%
FOR i% = 1 TO 3
  IF i% THEN ON i% GOTO g1, g2 : PRINT "past"; i% : GOTO g3
  PRINT "never"
g1: PRINT "g1"; i% : GOTO g3
g2: PRINT "g2"; i%
g3: NEXT i%
FOR i% = 1 TO 3
  IF i% THEN n% = 0 : DO : n% = n% + i% : LOOP UNTIL n% > 5 : PRINT "until"; n%
  IF i% THEN n% = 0 : DO WHILE n% < i% : n% = n% + 1 : EXIT DO : LOOP : PRINT "while"; n%
  IF i% THEN WHILE n% < 4 : n% = n% + 1 : WEND : PRINT "wend"; n%
  IF i% THEN FOR t% = 1 TO i% : PRINT t%; : NEXT t% : PRINT " for"; i%
  IF i% THEN FOR e%(i%) = i% TO 1 STEP -1 : PRINT e%(i%); : NEXT : PRINT " element"; e%(i%)
NEXT i%
FOR i% = 1 TO 5
  PRINT Seek%(i%);
NEXT i%
PRINT
FOR i% = 1 TO 3
  Stop3 i%
NEXT i%
FOR i% = 1 TO 3
  ON ERROR SKIP
  IF i% THEN ON i% GOTO s1, nowhere
s1:
  PRINT "skip"; i%; MM.ERRNO; " "; MM.ERRMSG$
NEXT i%
FOR i% = 1 TO 3
  ON ERROR SKIP
  IF i% THEN EXIT WHILE
  PRINT "exit"; MM.ERRNO; " "; MM.ERRMSG$
  ON ERROR SKIP
  IF i% THEN CONTINUE
  PRINT "continue"; MM.ERRNO; " "; MM.ERRMSG$
NEXT i%
FOR i% = 1 TO 3
  IF i% < 3 THEN Add i%, 0 ELSE Add "x", 0
  PRINT "added"; total%
NEXT i%
END
one: PRINT "one"; : RETURN
two: PRINT "two"; : RETURN
three: PRINT "three"; : RETURN

SUB Add(a%, b%)
  total% = total% + a% * b%
END SUB

SUB Join(t$, u$)
  t$ = t$ + u$
END SUB

FUNCTION Seek%(k%)
  LOCAL j%
  FOR j% = 1 TO 10
    IF j% = k% * 2 THEN Seek% = j% : EXIT FUNCTION
  NEXT j%
  Seek% = -1
END FUNCTION

SUB Stop3(k%)
  IF k% = 2 THEN EXIT SUB
  PRINT "stop"; k%
END SUB
