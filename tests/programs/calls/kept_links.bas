' One call statement run many times binds, at each run, the variables its
' arguments name then: also when another call at the same depth came in
' between, the variable was erased and made again, the caller's LOCAL
' differs per call, an error ended the last call, or OPTION DEFAULT changed.
a = 1 : b = 10
FOR k = 1 TO 3
  add a, 7
  add b, 7
  IF k = 2 THEN other a
NEXT k
PRINT "a"; a; " b"; b
x = 5
FOR k = 1 TO 3
  add x, k
  PRINT "x"; x
  ERASE x
  y = 100 * k
  x = k
NEXT k
PRINT "x"; x; " y"; y
g = 1
FOR k = 1 TO 4
  outer k
NEXT k
PRINT "g"; g
e = 0
ON ERROR IGNORE
FOR k = 1 TO 3
  fails e, k
  PRINT "e"; e; MM.ERRNO <> 0
NEXT k
ON ERROR ABORT
FOR k = 1 TO 4
  IF k = 3 THEN OPTION DEFAULT INTEGER
  show 2.6
NEXT k
' Numbers written out: the same value at every call, whatever the SUB did
' with its parameter; an integer parameter rounds a float each time.
n% = 0 : f = 0
FOR k = 1 TO 3
  addi n%, 2.5
  addc f, (1 + 2) * -1.5
  addc f, 7
NEXT k
PRINT "n%"; n%; " f"; f
SUB addi(v%, n%)
  v% = v% + n%
  n% = 0
END SUB
SUB add(v, n)
  v = v + n
END SUB
SUB addc(v, n)
  v = v + n
  n = 1000
END SUB
SUB other(v)
  v = -v
END SUB
SUB outer(n)
  IF n MOD 2 = 0 THEN LOCAL g : g = 50
  add g, n
  PRINT "outer"; n; g
END SUB
SUB fails(v, n)
  v = v + 1
  IF n = 2 THEN ERROR "stop"
  v = v + 10
END SUB
SUB show(p)
  PRINT "show"; p
END SUB
