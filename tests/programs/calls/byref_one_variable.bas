' A variable passed by reference and the parameter are one variable for
' the whole call: a change by either name is seen by the other.
SUB Bump(v)
  g = g + 10
  v = v + 1
END SUB
SUB Look(v)
  g = 7
  PRINT "look"; v
END SUB
SUB Two(a, b)
  a = a + 1
  b = b + 10
  PRINT "two"; a; b
END SUB
SUB AddS(s$)
  t$ = t$ + "x"
  s$ = s$ + "y"
END SUB
SUB Outer(w)
  Bump w
  PRINT "outer"; w; g
END SUB
FUNCTION Twice(v)
  g = g + 1
  v = v * 2
  Twice = v
END FUNCTION
SUB Incr(v)
  v = v + 1
END SUB
SUB Count(v)
  FOR v = 1 TO 3
  NEXT
END SUB
SUB Half(x!)
  x! = 2.6
  PRINT "half"; n%
END SUB
SUB Caller
  LOCAL c = 1
  Incr c
  Incr c
  PRINT "local"; c
END SUB
SUB Gone(v)
  FOR v = 1 TO 2
    IF v = 1 THEN ERASE g2
  NEXT
  PRINT "gone"
END SUB
g = 1 : Bump g : PRINT "bump"; g
Look g
g = 0 : Two g, g : PRINT "g"; g
t$ = "" : AddS t$ : PRINT t$
g = 1 : Outer g
g = 1 : PRINT "twice"; Twice(g); g
FOR i = 1 TO 3
  Incr a : Incr b
  IF i = 2 THEN Incr c
NEXT
PRINT "alternate"; a; b; c
Count g : PRINT "count"; g
n% = 1 : Half n% : PRINT "by value"; n%
Caller
g2 = 5 : Gone g2 : PRINT "erased"; g2
