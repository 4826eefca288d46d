' The part's element target passes the end after the part has run directly.
DIM e%(3)
FOR k% = 1 TO 5
  IF k% > 0 THEN e%(k%) = k% ELSE PRINT "never"
  PRINT k%;
NEXT k%
