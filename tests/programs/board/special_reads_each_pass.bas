' PIN( ), PORT( ), RGB( ) and PIXEL( ) give the same values and raise the
' same errors on every pass of a loop as on its first.
SETPIN GP2, DOUT : SETPIN GP4, DOUT : SETPIN GP5, DOUT : SETPIN GP6, DIN
k = 4
FOR pass% = 1 TO 2
  PIN(GP2) = pass% AND 1 : PORT(GP4, 2) = pass% + 1
  PRINT PIN(GP2); PIN( gp2 ); PIN(k); PIN(k + 1); PIN(GP6); PIN(BOOTSEL)
  PRINT PORT(GP4, 2); PORT(GP2, 1, GP4, 2); PORT(GP4, 0, GP5, 1); PORT(GP4, -1.5, GP4, 1.5)
  PRINT RGB(1, 2, 3); RGB(256.5, 1.5, 2.5); RGB(-1, pass%, pass% * 2); RGB(GREEN); RGB( red )
  ON ERROR SKIP
  z = PIN(GP30)
  PRINT "GP30: "; MM.ERRMSG$
  ON ERROR SKIP
  z = PIN(3)
  PRINT "3: "; MM.ERRMSG$
  ON ERROR SKIP
  z = PIN(k / 0)
  PRINT "k / 0: "; MM.ERRMSG$
  ON ERROR SKIP
  z = PORT(GP28, 5, GP1, 1 / 0)
  PRINT "past: "; MM.ERRMSG$
  ON ERROR SKIP
  z = PORT(GP1, 1)
  PRINT "mode: "; MM.ERRMSG$
  ON ERROR SKIP
  z = PORT(GP4)
  PRINT "pairs: "; MM.ERRMSG$
  ON ERROR SKIP
  z = RGB(1, "a", 3 / 0)
  PRINT "text: "; MM.ERRMSG$
  ON ERROR SKIP
  z = RGB(1, 2)
  PRINT "usage: "; MM.ERRMSG$
  ON ERROR SKIP
  z = PIXEL(1, 2)
  PRINT "no display: "; MM.ERRMSG$
NEXT pass%
