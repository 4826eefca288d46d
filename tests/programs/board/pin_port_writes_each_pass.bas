' PIN( ) = and PORT( ) = write the same levels, and raise the same errors,
' on every pass of a loop as on the first.
SETPIN GP2, DOUT : SETPIN GP4, DOUT : SETPIN GP5, DOUT : SETPIN GP6, DOUT : SETPIN GP7, CIN
k = 4
FOR pass% = 1 TO 2
  PIN(GP2) = pass% AND 1
  PIN( gp4 ) = 1
  PIN(k) = 0
  PIN(GP7) = 0
  PORT(GP4, 2) = pass% + 1
  PORT(GP5, (1 + 1), GP2, 1) = 7 - pass%
  PORT(GP4, 0, GP6, 1) = pass%
  PRINT PIN(GP2); PIN(GP4); PIN(GP5); PIN(GP6); PIN(GP7)
  ON ERROR SKIP
  PIN(GP30) = 1
  PRINT "1: "; MM.ERRMSG$
  ON ERROR SKIP
  PIN(GP7) = 1
  PRINT "2: "; MM.ERRMSG$
  ON ERROR SKIP
  PIN(GP2) = 1 2
  PRINT "3: "; MM.ERRMSG$
  ON ERROR SKIP
  PIN(GP2) = "a"
  PRINT "4: "; MM.ERRMSG$
  ON ERROR SKIP
  PIN(GP9) = 1 / 0
  PRINT "5: "; MM.ERRMSG$
  ON ERROR SKIP
  PORT(GP28, 5) = 1 / 0
  PRINT "6: "; MM.ERRMSG$
  ON ERROR SKIP
  PORT(GP1, 1) = 1
  PRINT "7: "; MM.ERRMSG$
  ON ERROR SKIP
  PORT(GP4, 1 / 0) = 1
  PRINT "8: "; MM.ERRMSG$
  ON ERROR SKIP
  PORT(GP4, 1) = 1,
  PRINT "9: "; MM.ERRMSG$
  ON ERROR SKIP
  PORT(GP4) = 1
  PRINT "10: "; MM.ERRMSG$
  ON ERROR SKIP
  PIN(GP2) 1
  PRINT "11: "; MM.ERRMSG$
NEXT pass%
