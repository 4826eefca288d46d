' error handling inside routines
SUB Risky(d)
  ON ERROR SKIP
  r = 10 / d
  IF MM.ERRNO THEN PRINT "caught in sub at line"; MM.ERRLINE; ": "; MM.ERRMSG$ ELSE PRINT "r="; r
END SUB
FUNCTION SafeDiv(a, b)
  IF b = 0 THEN
    SafeDiv = 0
    EXIT FUNCTION
  ENDIF
  SafeDiv = a / b
END FUNCTION
Risky 2
Risky 0
PRINT SafeDiv(9, 3), SafeDiv(1, 0)
GOSUB Deep
PRINT "back"
GOSUB Bad
END
Deep:
  GOSUB Deeper
  RETURN
Deeper:
  PRINT "deeper"
  RETURN
Bad:
  PRINT "bad start"
  ERROR "sensor " + STR$(3) + " failed"
  RETURN
