' PWM and SERVO read their arguments the same way, and raise the same
' errors, on every pass of a loop as on the first.
SETPIN GP0, PWM : SETPIN GP2, PWM : SETPIN GP3, PWM : SETPIN GP4, PWM : SETPIN GP6, PWM
FOR pass% = 1 TO 2
  PWM 0, 1000, , pass% * 10
  PWM 1, 2000 + pass%, 50, , 1, 1, 7
  PWM 2, 500, -25
  PWM sync 10, , 20
  SERVO 3, , pass% * 20
  ON ERROR SKIP
  PWM 1 2000
  PRINT "1: "; MM.ERRMSG$
  ON ERROR SKIP
  PWM 9, 1000
  PRINT "2: "; MM.ERRMSG$
  ON ERROR SKIP
  PWM 1, 1000, 101
  PRINT "3: "; MM.ERRMSG$
  ON ERROR SKIP
  PWM 1, OFF 2
  PRINT "4: "; MM.ERRMSG$
  ON ERROR SKIP
  PWM 1, OFFSET
  PRINT "5: "; MM.ERRMSG$
  ON ERROR SKIP
  SERVO 1, 200
  PRINT "6: "; MM.ERRMSG$
  ON ERROR SKIP
  SERVO 1 20
  PRINT "7: "; MM.ERRMSG$
  ON ERROR SKIP
  SERVO 1, 20, 30, 40
  PRINT "8: "; MM.ERRMSG$
  ON ERROR SKIP
  PWM 5, 1000, 50
  PRINT "9: "; MM.ERRMSG$
  ON ERROR SKIP
  PWM 1, 1000, "a"
  PRINT "10: "; MM.ERRMSG$
NEXT pass%
PWM 2, off
