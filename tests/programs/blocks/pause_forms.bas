' PAUSE run again and again from its first reading: its length worked out
' on each run (a variable, a FUNCTION, in a part), its errors raised each time,
' and its wait timed by the clock.
t0 = TIMER
FOR i% = 1 TO 3
  PAUSE i% * 10
  PAUSE wait%(i%)
  IF i% > 1 THEN PAUSE 5
NEXT i%
PRINT
PRINT TIMER - t0
ON ERROR IGNORE
FOR i% = 1 TO 2
  PAUSE -i%
  PRINT "[" MM.ERRMSG$ "]";
  PAUSE "10"
  PRINT "[" MM.ERRMSG$ "]";
  PAUSE 1 2
  PRINT "[" MM.ERRMSG$ "]";
  PAUSE
  PRINT "[" MM.ERRMSG$ "]"
NEXT i%
ON ERROR ABORT
EXECUTE "PAUSE 3"
PRINT "done"
FUNCTION wait%(n%)
  PRINT "w"; n%;
  wait% = n%
END FUNCTION
