' Each ON ERROR runs several times, so its later runs take the form its
' first run decoded: what it sets and the errors it raises must be the
' first run's.
calls% = 0
FOR pass% = 1 TO 3
  ON ERROR SKIP
  x = 1 / 0
  PRINT "skip"; MM.ERRNO <> 0;
  ON ERROR SKIP Twice%(pass%)
  x = 1 / 0
  IF pass% > 1 THEN x = 2 / 0
  PRINT " n"; calls%;
  ON ERROR IGNORE 5
  x = 3 / 0
  PRINT " ignore "; MM.ERRMSG$;
  ON ERROR CLEAR
  PRINT " clear"; MM.ERRNO;
  ON ERROR ABORT
  IF pass% THEN ON ERROR SKIP : x = 4 / 0
  PRINT " part"; MM.ERRNO <> 0
NEXT pass%
' Words and numbers it refuses, on every run.
FOR pass% = 1 TO 2
  ON ERROR SKIP
  ON ERROR RESUME
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  ON ERROR ABORT now
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  ON ERROR SKIP "two"
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  ON ERROR IGNORE 1 2
  PRINT MM.ERRMSG$
NEXT pass%
' EXECUTE.
FOR pass% = 1 TO 2
  EXECUTE "ON ERROR SKIP 2"
  x = 5 / 0
  x = 6 / 0
  PRINT "execute"; MM.ERRNO <> 0
NEXT pass%
FUNCTION Twice%(k%)
  calls% = calls% + 1
  Twice% = 1 + (k% > 1)
END FUNCTION
