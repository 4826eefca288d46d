' a FOR run again and again from its kept form: the start stored as any
' store would, a loop that does not run skipping past its NEXT, a frame of
' the same variable dropped, and the bounds' errors at the FOR
FOR r% = 1 TO 2
  FOR i% = 1.5 TO 3 : PRINT i%; : NEXT i%
  FOR x = 1 TO 2.5 STEP 0.75 : PRINT x; : NEXT x
  FOR x = r% TO 0 : PRINT "never"; : NEXT x
  PRINT x;
  FOR i% = 3 TO r% STEP -1 : PRINT i%; : NEXT i%
  PRINT
NEXT r%
' entered again by a jump while its frame stands open
n% = 0
again:
FOR j% = 1 TO 3
  n% = n% + 1
  IF n% < 3 THEN GOTO again
NEXT j%
PRINT n%, j%
' two open loops on one variable's spellings and an outer loop that stays
FOR o% = 1 TO 2
  k% = 0
  more:
  FOR k% = k% TO 2
    IF k% = 0 THEN k% = 1 : GOTO more
  NEXT k%
  PRINT o%; k%;
NEXT o%
PRINT
' the bounds' errors, on each run
ON ERROR IGNORE
FOR r% = 0 TO 1
  FOR i% = 1 TO 4 / r% : PRINT i%; : NEXT i%
  PRINT "["; MM.ERRMSG$; "]";
  FOR i% = 1 TO 2 STEP 1 / r% : PRINT i%; : NEXT i%
  PRINT "["; MM.ERRMSG$; "]";
  FOR i% = r% TO 9223372036854775807 STEP 9223372036854775807 : PRINT i%; : NEXT i%
  PRINT "["; MM.ERRMSG$; "]"
NEXT r%
' a constant as the loop variable
CONST c = 1
FOR r% = 1 TO 2 : FOR c = 1 TO 2 : NEXT c : PRINT MM.ERRMSG$; : NEXT r%
PRINT
ON ERROR ABORT
' in a SUB called again and recursing, on a LOCAL and on a global
FOR r% = 1 TO 2 : down 1 : PRINT : NEXT r%
SUB down(d%)
  LOCAL k%
  FOR k% = d% TO d% + 1
    IF d% < 3 THEN down d% + 1
    PRINT d%; k%;
  NEXT k%
  FOR g% = 1 TO d% : NEXT g%
  PRINT "g"; g%;
END SUB
