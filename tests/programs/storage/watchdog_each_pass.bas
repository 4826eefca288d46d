' WATCHDOG read on each pass of a loop: a time, HW and a time, OFF and
' HW OFF, the same errors on the same passes; the last time set expires.
FOR pass% = 1 TO 3
  WATCHDOG 1000 * pass%
  WATCHDOG HW 100 + pass%
  WATCHDOG hw OFF
  WATCHDOG OFF
  ON ERROR SKIP
  WATCHDOG pass% - 1
  PRINT pass%; " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  WATCHDOG HW 4000 * pass%
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  WATCHDOG 5, pass%
  PRINT " ["; MM.ERRMSG$; "]"
NEXT pass%
WATCHDOG 50
PAUSE 100
PRINT "not reached"
