' Each statement runs several times, so its later runs take the form its
' first run decoded: the results and errors must be the first run's.
calls% = 0
FOR pass% = 1 TO 3
  FOR k% = 0 TO 4
    ON k% GOTO one, two, three
    PRINT "none";
    GOTO after
one:
    PRINT "one";
    GOTO after
two:
    PRINT "two";
    GOTO after
three:
    PRINT "three";
after:
    PRINT " ";
  NEXT k%
  PRINT
NEXT pass%
' A target missing from the list fails only when it is chosen, each time.
ON ERROR SKIP 3
FOR pass% = 1 TO 2
  ON ERROR SKIP
  ON 2 GOSUB sub1, missing
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  ON 1 GOSUB sub1, missing
NEXT pass%
' The selector runs once per run, FUNCTION and all.
FOR pass% = 1 TO 3
  ON counted%(pass%) GOSUB sub1, sub2
NEXT pass%
PRINT "calls"; calls%
' Loop words whose conditions call a FUNCTION, and loops in a part.
n% = 0
DO WHILE counted%(n%) < 3
  n% = n% + 1
LOOP
PRINT "do"; n%; calls%
n% = 0
DO
  n% = n% + 1
LOOP UNTIL counted%(n%) >= 4
PRINT "until"; n%; calls%
n% = 0
WHILE counted%(n%) < 2 : n% = n% + 1 : WEND
PRINT "while"; n%; calls%
FOR pass% = 1 TO 3
  n% = 0
  IF pass% > 1 THEN DO WHILE n% < pass% : n% = n% + 1 : LOOP : PRINT "part"; n%
NEXT pass%
' A word after DO that is neither WHILE nor UNTIL fails on every run.
FOR pass% = 1 TO 2
  ON ERROR SKIP
  DO FOREVER
  PRINT MM.ERRMSG$
NEXT pass%
' A GOSUB in the middle of a part returns into the rest of it, each time.
FOR pass% = 1 TO 3
  IF pass% AND 1 THEN PRINT "odd"; : GOSUB sub1 : PRINT " back" ELSE PRINT "even"; : GOSUB sub2 : PRINT " back"
NEXT pass%
END
sub1:
  PRINT " sub1";
  RETURN
sub2:
  PRINT " sub2";
  RETURN
FUNCTION counted%(v%)
  calls% = calls% + 1
  counted% = v%
END FUNCTION
