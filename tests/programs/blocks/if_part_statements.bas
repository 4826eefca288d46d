' Single-line IF parts of INC, PRINT, PRINT #, MID$( ) =, RETURN and several
' statements, each met many times, with what they name changing under them.
OPEN "parts.txt" FOR OUTPUT AS #1
s$ = "abcdef"
FOR i% = 1 TO 6
  IF i% MOD 2 THEN INC odd% ELSE INC even%, 10
  IF i% > 4 THEN PRINT "big"; i% ELSE PRINT "small"; i%;
  IF i% = 3 THEN PRINT : PRINT #1, "three"; i% * 2, "x" ELSE PRINT #1, "not"; i%
  IF i% < 4 THEN MID$(s$, i%, 1) = "Z" ELSE ? "tail"; i%
  IF i% = 2 THEN GOSUB leave ELSE IF i% = 4 THEN GOSUB leave : PRINT "after"; i%
NEXT i%
CLOSE #1
PRINT odd%; even%; " "; s$
OPEN "parts.txt" FOR INPUT AS #1
DO WHILE NOT EOF(#1)
  LINE INPUT #1, l$
  PRINT "["; l$; "]"
LOOP
CLOSE #1
' The same PRINT part failing on some runs and not others.
DIM v%(2) = (1, 0, 2)
FOR i% = 0 TO 2
  ON ERROR SKIP
  IF i% >= 0 THEN PRINT "v"; 10 \ v%(i%)
  IF MM.ERRNO THEN PRINT MM.ERRMSG$
NEXT i%
' INC of a string, and of an element whose array is made again.
FOR r% = 1 TO 2
  DIM n%(1)
  FOR k% = 1 TO 3
    IF k% > 0 THEN INC n%(1), k% : INC t$, "k"
  NEXT k%
  PRINT n%(1); " "; t$
  ERASE n%
NEXT r%
' A FUNCTION that prints, called from a PRINT in a part.
FOR k% = 1 TO 3
  IF k% <> 2 THEN PRINT "<"; tell$(k%); ">" ELSE PRINT "two"
NEXT k%
END
leave:
  PRINT "gosub"; i%;
  IF i% = 2 THEN RETURN
  PRINT " at four";
RETURN
FUNCTION tell$(n%)
  PRINT "tell"; n%;
  tell$ = STR$(n% * 3)
END FUNCTION
