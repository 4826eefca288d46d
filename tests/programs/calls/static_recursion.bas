' A STATIC variable is one variable for every call of its routine, the
' calls a recursion has open at once included.
PRINT "calls"; Calls(5); Calls(3)
Walk 3
Walk 1
SUB Walk(n)
  STATIC seen$, hits(2)
  seen$ = seen$ + STR$(n)
  hits(n MOD 3) = hits(n MOD 3) + 1
  IF n > 0 THEN Walk n - 1
  PRINT n; " "; seen$
  IF n = 3 THEN PRINT "hits"; hits(0); hits(1); hits(2)
END SUB
FUNCTION Calls(n)
  STATIC count
  count = count + 1
  IF n > 1 THEN Calls = Calls(n - 1) ELSE Calls = count
END FUNCTION
