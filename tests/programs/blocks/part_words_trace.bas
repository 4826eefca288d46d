' TRACE shows the same lines when SUB calls, EXIT, CONTINUE, ON GOSUB and a
' one-line DO loop run in single-line IF parts for the first time and again.
TRACE ON
FOR i% = 1 TO 10
  IF i% = 9 THEN EXIT FOR ELSE IF i% MOD 2 THEN CONTINUE FOR
  IF i% THEN Show i% : ON i% / 4 GOSUB one, two
  IF i% THEN n% = 0 : DO : n% = n% + 1 : LOOP UNTIL n% = 2 : PRINT "n"; n%
NEXT i%
TRACE OFF
PRINT "end"
END
one: PRINT "one" : RETURN
two: PRINT "two" : RETURN
SUB Show(k%)
  PRINT "show"; k%
END SUB
