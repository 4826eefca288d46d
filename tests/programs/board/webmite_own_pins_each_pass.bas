' The WebMite's own pins are refused to PIN( ) and PORT( ) on every pass.
FOR pass% = 1 TO 2
  ON ERROR SKIP
  PIN(GP23) = 1
  PRINT "1: "; MM.ERRMSG$
  ON ERROR SKIP
  z = PIN(GP24)
  PRINT "2: "; MM.ERRMSG$
  ON ERROR SKIP
  PORT(GP22, 2) = 1
  PRINT "3: "; MM.ERRMSG$
  ON ERROR SKIP
  z = PORT(GP25, 1)
  PRINT "4: "; MM.ERRMSG$
NEXT
