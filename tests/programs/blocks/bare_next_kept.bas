' a bare NEXT finds its loop's variable by the record its FOR kept, and
' looks it up again, or gives its error, once that record may have gone
ON ERROR IGNORE
FOR i% = 1 TO 3 : PRINT i%; : NEXT : PRINT i%
FOR x = 1 TO 2 STEP 0.5 : PRINT x; : NEXT : PRINT x
FOR x = 2 TO 1 STEP -0.5 : PRINT x; : NEXT : PRINT x
FOR i% = 3 TO 1 STEP -1 : PRINT i%; : NEXT : PRINT i%
FOR i% = 1 TO 2 STEP 0.5 : PRINT i%; : NEXT : PRINT
' the loop variable erased inside the loop, and made again
FOR e% = 1 TO 3 : IF e% = 2 THEN ERASE e%
NEXT
PRINT MM.ERRMSG$
MM.ERRMSG$ = ""
FOR e% = 1 TO 3 : PRINT e%; : IF e% = 2 THEN ERASE e% : e% = 2
NEXT
PRINT
' another variable made or erased inside the loop
FOR g% = 1 TO 3 : IF g% = 2 THEN ERASE spare%
spare% = g% : PRINT g%; spare%;
NEXT
PRINT
' an integer stepped past the end
FOR n% = 9223372036854775806 TO 9223372036854775807 : PRINT n%; : NEXT
PRINT MM.ERRMSG$
ON ERROR ABORT
' an inner loop left by GOTO: the outer bare NEXT closes its own loop
FOR o% = 1 TO 2
  FOR p% = 1 TO 5
    IF p% = 2 THEN GOTO out
  NEXT
  out:
  PRINT o%; p%;
NEXT
PRINT
' in a SUB recursing, on a LOCAL, and on a global from inside the SUB
FOR r% = 1 TO 2 : deep 1 : PRINT : NEXT
FOR q% = 1 TO 2 : PRINT "q"; q%; : outer : NEXT : PRINT q%
SUB deep(d%)
  LOCAL k%
  FOR k% = 1 TO 2
    IF d% < 3 THEN deep d% + 1
    PRINT d%; k%;
  NEXT
END SUB
SUB outer
  FOR q% = q% TO q% + 1 : PRINT "i"; q%; : NEXT
END SUB
