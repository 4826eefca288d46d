' System values read by their names in conditions and assignments met
' again in loops: MM.ERRNO and MM.ERRMSG$ as each error changes them,
' MM.ERRLINE, MM.VER and the console's MM.HPOS, beside an MM. name that
' is no system value (its error met on each run).
n% = 0
FOR i% = 1 TO 6
  ON ERROR SKIP
  IF i% MOD 3 = 0 THEN ERROR "third " + STR$(i%) ELSE IF i% MOD 3 = 1 THEN x = 1 / 0
  IF MM.ERRNO <> 0 THEN PRINT i%; " err"; MM.ERRNO; " "; MM.ERRMSG$; " at"; MM.ERRLINE > 0
  IF MM.ERRMSG$ = "" THEN INC n% ELSE IF LEFT$(MM.ERRMSG$, 5) = "third" THEN PRINT "third seen"
  e$ = MM.ERRMSG$ + "|" : k% = MM.ERRNO * 2
  PRINT e$; k%
  ON ERROR CLEAR
  DO WHILE MM.ERRNO <> 0 : PRINT "never" : LOOP
NEXT i%
PRINT n%
FOR i% = 1 TO 3
  PRINT "ab";
  h% = MM.HPOS
  IF MM.VER > 0 AND h% > 1 THEN PRINT h%; MM.HPOS
NEXT i%
FOR i% = 1 TO 2
  ON ERROR SKIP : x = MM.NOSUCH + 1
  PRINT MM.ERRMSG$
  ON ERROR SKIP : IF MM.NOSUCH THEN PRINT "no"
  PRINT MM.ERRMSG$
NEXT i%
