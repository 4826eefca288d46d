' Call statements run many times: each run binds what its arguments name
' at that moment, whatever an earlier run of the same statement found.
' The same statement at several depths of a recursion binds each depth's LOCAL.
walk 1
' A LOCAL that hides the global on some calls only.
g2 = 1
FOR k = 1 TO 5 : maybe2 k MOD 2 = 0 : NEXT k
PRINT "global g2"; g2
' Values, a variable in brackets, a constant and a name the call makes.
CONST c1 = 5
k2 = 10
FOR k = 1 TO 4
  bump k2 * 1
  bump (k2)
  bump c1
  bump fresh
  bump(k2)
NEXT k
PRINT "k2"; k2; " c1"; c1; " fresh"; fresh
' A number of another type is copied, never joined; an integer rounds.
n% = 5
FOR k = 1 TO 4
  bump n%
  bumpi 2.6
  bumpi n%
NEXT k
PRINT "n%"; n%
' An error in an argument's value under ON ERROR SKIP.
FOR k = 1 TO 4
  z = k - 2
  ON ERROR SKIP 1
  show2 6 / z
  PRINT "after"; k; MM.ERRNO <> 0
NEXT k
SUB walk(d)
  LOCAL x
  x = d * 10
  bump x
  IF d < 4 THEN walk d + 1
  PRINT "depth"; d; " x"; x
END SUB
SUB maybe2(flag)
  IF flag THEN LOCAL g2 : g2 = 100
  bump g2
  PRINT "g2"; g2
END SUB
SUB bump(v)
  v = v + 1
END SUB
SUB bumpi(v%)
  PRINT "bumpi"; v%
  v% = v% + 1
END SUB
SUB show2(v)
  PRINT "show2"; v
END SUB
