' A program that feeds the watchdog in time keeps running; once it stops
' feeding it, the Pico restarts and says why.
PRINT MM.INFO(BOOT); MM.WATCHDOG
WATCHDOG 100
FOR i = 1 TO 5
  PAUSE 60
  WATCHDOG 100
NEXT
PRINT "fed 5 times"
DO
LOOP
