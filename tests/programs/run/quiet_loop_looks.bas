' What a long run of quiet statements switches on takes effect from the
' next statement: TRACE ON, ON ERROR SKIP, a timer, ON KEY, an error
FOR w% = 1 TO 400
NEXT
FOR i% = 1 TO 4
  n% = n% + 1
  IF i% = 2 THEN TRACE ON
NEXT
TRACE OFF
PRINT
FOR i% = 1 TO 3
  IF i% = 2 THEN ON ERROR SKIP 1
  IF i% = 2 THEN ERROR "skipped"
  PRINT i%;
NEXT
PRINT MM.ERRNO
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
FOR i% = 1 TO 5
  c% = c% + 1
  IF i% = 4 THEN z = 1 / 0
NEXT
END
SUB Ticked
  t% = t% + 1
END SUB
SUB KeyIn
  k% = ASC(INKEY$)
END SUB
