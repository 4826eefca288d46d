' PULSE reads its pin and width the same way, and raises the same errors,
' on every pass of a loop as on the first: a pin written GPn, by its
' number, in a variable or an expression.
SETPIN GP2, DOUT : SETPIN GP3, DOUT : SETPIN GP4, DOUT
p% = 5
FOR pass% = 1 TO 2
  PULSE GP2, 1 : PRINT PIN(GP2);
  PULSE gp3 , 0.5 : PRINT PIN(GP3);
  PULSE 6, 0.5 * pass% : PRINT PIN(GP4);
  PULSE p%, 1 : PRINT PIN(GP3);
  PULSE p% + 1, 0.25 : PRINT PIN(GP4);
  PULSE GP2, 50 : PRINT PIN(GP2); : PULSE GP2, 0 : PRINT PIN(GP2)
  ON ERROR SKIP
  PULSE GP2
  PRINT "1: "; MM.ERRMSG$
  ON ERROR SKIP
  PULSE GP30, 1
  PRINT "2: "; MM.ERRMSG$
  ON ERROR SKIP
  PULSE GP123456789, 1
  PRINT "3: "; MM.ERRMSG$
  ON ERROR SKIP
  PULSE GP2, -1
  PRINT "4: "; MM.ERRMSG$
  ON ERROR SKIP
  PULSE GP2, 1, 2
  PRINT "5: "; MM.ERRMSG$
  ON ERROR SKIP
  PULSE GP2 1
  PRINT "6: "; MM.ERRMSG$
  ON ERROR SKIP
  PULSE , 1
  PRINT "7: "; MM.ERRMSG$
  ON ERROR SKIP
  PULSE GP5, 1
  PRINT "8: "; MM.ERRMSG$
  ON ERROR SKIP
  PULSE GP2, "a"
  PRINT "9: "; MM.ERRMSG$
  ON ERROR SKIP
  PULSE GP2.5, 1
  PRINT "10: "; MM.ERRMSG$
NEXT pass%
