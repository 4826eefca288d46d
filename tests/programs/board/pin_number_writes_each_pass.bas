' PIN( ) = with its pin given by a number (a variable, a constant, a sum,
' a FUNCTION's answer, a pin the board keeps or none at all) writes the
' same levels and raises the same errors in the same order on every pass
' of a loop as on the first, and under EXECUTE.
CONST LED = 34
DIM e$(2), pins%(2) = (4, 5, 6)
e$(0) = "PIN(k) = 1 2"
e$(1) = "PIN(k + 40) = 1"
e$(2) = "PIN(pins%(1)) = 1"
SETPIN GP2, DOUT : SETPIN GP3, DOUT : SETPIN GP25, DOUT : SETPIN GP6, DIN
k = 4 : calls% = 0
FOR pass% = 1 TO 3
  PIN(k) = pass% AND 1
  PIN( k + 1 ) = 1
  PIN(LED) = pass% AND 1
  PIN(pins%(pass% - 1)) = 1
  PIN(Which(pass%)) = pass% > 1
  PRINT pass%; PIN(GP2); PIN(GP3); PIN(GP25); calls%
  ON ERROR SKIP : PIN(k + 100) = 1 : PRINT "1: "; MM.ERRMSG$
  ON ERROR SKIP : PIN(0) = 1 : PRINT "2: "; MM.ERRMSG$
  ON ERROR SKIP : PIN(pins%(2) - 3) = 1 : PRINT "3: "; MM.ERRMSG$
  ON ERROR SKIP : PIN(k / 0) = 1 : PRINT "4: "; MM.ERRMSG$
  ON ERROR SKIP : PIN(k) = 1 / 0 : PRINT "5: "; MM.ERRMSG$
  ON ERROR SKIP : PIN(k) = "a" : PRINT "6: "; MM.ERRMSG$
  ON ERROR SKIP : PIN(k) 1 : PRINT "7: "; MM.ERRMSG$
  ON ERROR SKIP : PIN(Which(9)) = 1 : PRINT "8: "; MM.ERRMSG$; calls%
  ON ERROR SKIP : PIN(k, 1) = 1 : PRINT "9: "; MM.ERRMSG$
  ON ERROR SKIP : PIN(-1) = 1 : PRINT "10: "; MM.ERRMSG$
  ON ERROR SKIP : EXECUTE e$(pass% - 1) : PRINT "11: "; MM.ERRMSG$
NEXT pass%

FUNCTION Which(n%)
  calls% = calls% + 1
  Which = 4 + (n% MOD 2)
END FUNCTION
