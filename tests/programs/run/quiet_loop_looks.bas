' What a long run of quiet statements switches on takes effect from the
' next statement: TRACE ON, a timer, ON KEY, ON ERROR SKIP's count
FOR w% = 1 TO 400
NEXT
FOR i% = 1 TO 4
  n% = n% + 1
  IF i% = 2 THEN TRACE ON
NEXT
TRACE OFF
PRINT
t% = 0
SETTICK 1, Ticked, 1
DO WHILE t% = 0
  c% = c% + 1
LOOP
SETTICK 0, 0, 1
PRINT "tick"; t%
k% = 0
ON KEY KeyIn
DO WHILE k% = 0
  c% = c% + 1
LOOP
ON KEY 0
PRINT "key"; k%
FOR w% = 1 TO 400
NEXT
' the SKIP counts the NEXT and the PRINT after it: the division stops
FOR i% = 1 TO 2
  IF i% = 2 THEN ON ERROR SKIP 2
NEXT
PRINT "skips used"
z = 1 / 0
PRINT "not reached"
END
SUB Ticked
  t% = t% + 1
END SUB
SUB KeyIn
  k% = ASC(INKEY$)
END SUB
