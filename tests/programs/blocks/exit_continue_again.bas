' EXIT and CONTINUE of every kind, each run many times (the later runs from
' the form the first one decoded), inside SELECT CASE blocks they leave, and
' with their errors raised on every run.
FOR pass% = 1 TO 3
  n% = 0
  FOR i% = 1 TO 5
    FOR j% = 1 TO 5
      SELECT CASE j%
        CASE 2
          CONTINUE FOR
        CASE 4
          EXIT FOR
      END SELECT
      n% = n% + 10
    NEXT j%, i%
  k% = 0
  DO
    k% = k% + 1
    IF k% MOD 2 THEN CONTINUE DO
    SELECT CASE k%
      CASE IS > 6
        EXIT DO
      CASE ELSE
        n% = n% + 1
    END SELECT
  LOOP
  DO WHILE k% < 20
    k% = k% + 1
    IF k% = 12 THEN EXIT
  LOOP
  PRINT pass%; n%; k%; firstodd%(pass% * 2 + 1); " ";
  show pass%
NEXT pass%
' The errors, each on every run.
FOR pass% = 1 TO 2
  ON ERROR IGNORE
  EXIT FOR NOW
  PRINT "["; MM.ERRMSG$; "]";
  ON ERROR IGNORE
  CONTINUE WHILE
  PRINT "["; MM.ERRMSG$; "]";
  ON ERROR IGNORE
  GOSUB outside
  PRINT "["; MM.ERRMSG$; "]"
NEXT pass%
END
outside:
  EXIT DO
  CONTINUE FOR
  RETURN

FUNCTION firstodd%(limit%)
  LOCAL i%
  FOR i% = limit% TO 1 STEP -1
    firstodd% = i%
    IF i% MOD 2 = 1 THEN EXIT FUNCTION
  NEXT i%
END FUNCTION

SUB show(p%)
  IF p% > 1 THEN PRINT "late" : EXIT SUB
  PRINT "early"
END SUB
