' A loop that steps past either end of the 64-bit integers stops with an
' error, going down as going up, rather than going on with a rounded value
ON ERROR IGNORE
FOR i% = 9223372036854775805 TO 9223372036854775807
  PRINT i%
NEXT i%
PRINT MM.ERRMSG$
ON ERROR ABORT
FOR i% = -9223372036854775807 + 2 TO -9223372036854775807 - 1 STEP -1
  PRINT i%
  IF i% > 0 THEN PRINT "ran on": END
NEXT i%
PRINT "not here"
