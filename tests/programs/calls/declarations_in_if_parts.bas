' LOCAL, DIM and CONST as pieces of single-line IFs' parts, run many times:
' each part's own declaration, its value worked out at each run, its
' errors as they come.
SUB pick(k%, asText%)
  IF asText% THEN LOCAL v AS STRING : v = "t" + STR$(k%) ELSE LOCAL v AS INTEGER : v = k% * 3
  IF k% MOD 2 = 0 THEN LOCAL g = 100 + k%, h$ = "h" : PRINT g; h$; ELSE LOCAL g$ LENGTH 4 = "odd" : PRINT g$;
  PRINT " v="; v
END SUB
FOR i% = 1 TO 4 : pick(i%, i% > 2) : NEXT i%
SUB sized(n%)
  IF n% >= 0 THEN LOCAL a%(n%) : a%(n%) = n% + 1 : PRINT "a("; n%; ")="; a%(n%) ELSE LOCAL b%(n%)
END SUB
ON ERROR IGNORE
FOR i% = 2 TO -1 STEP -1
  sized(i%)
  IF MM.ERRNO THEN PRINT "error: "; MM.ERRMSG$
NEXT i%
ON ERROR ABORT
FUNCTION down%(d%)
  IF d% > 0 THEN LOCAL r% = down%(d% - 1) + d% : down% = r% ELSE down% = 0
END FUNCTION
FOR i% = 1 TO 3 : PRINT down%(i% + 2); : NEXT i% : PRINT
FOR i% = 1 TO 3
  IF i% = 2 THEN DIM made%(i%) = (7, 8, 9) : PRINT "made"; made%(2) ELSE PRINT "skip"; i%
NEXT i%
ON ERROR IGNORE
FOR i% = 1 TO 3
  IF i% > 1 THEN CONST c% = 40 + i% : PRINT "const"; c%
  IF MM.ERRNO THEN PRINT "const error: "; MM.ERRMSG$
NEXT i%
SUB twice(x%)
  IF x% THEN LOCAL p% : LOCAL q% = p% + x% : PRINT p%; q%;
  IF x% THEN LOCAL p%
END SUB
FOR i% = 1 TO 2
  twice(i%)
  PRINT : PRINT "twice: "; MM.ERRMSG$
NEXT i%
ON ERROR ABORT
' A DIM in an IF's part made again at each pass, its array erased between.
FOR i% = 1 TO 4
  IF i% <> 3 THEN DIM w%(i%), s$ = "x" + STR$(i%) : w%(i%) = i% * 11 : PRINT w%(i%); s$;
  IF i% <> 3 THEN ERASE w%, s$ ELSE PRINT " skipped";
NEXT i%
PRINT
