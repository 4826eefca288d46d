' FUNCTIONs called from expressions many times: each call binds what its
' arguments name at that moment, whatever an earlier call from the same
' place found.
' By reference: the FUNCTION writes the caller's variable.
n = 1
FOR k = 1 TO 3
  PRINT "bump"; bump(n); n; bump(k * 10); k
NEXT k
' Values, a variable in brackets, a constant and a name the call makes.
CONST c1 = 5
m = 10
FOR k = 1 TO 3
  PRINT bump(m * 1); bump((m)); bump(c1); bump(fresh); m; c1; fresh
NEXT k
' A number of another type is copied, never joined; an integer rounds.
i% = 5
FOR k = 1 TO 3
  PRINT bump(i%); bumpi(2.6); bumpi(i%); i%
NEXT k
' One variable passed twice, and a variable a later argument changes.
a = 1
FOR k = 1 TO 3
  PRINT both(a, a); a; pair(a, bump(a)); a
NEXT k
' Strings by reference and by value.
s$ = "ab"
FOR k = 1 TO 3
  PRINT grow$(s$); " "; grow$(s$ + "-"); " "; s$
NEXT k
' An element is joined too; a whole array goes as itself.
DIM e(3)
FOR k = 1 TO 3
  PRINT bump(e(k)); bump(e(1)); e(1); e(2); e(3); total(e())
NEXT k
' Recursion: each depth binds its own LOCAL.
PRINT "walk"; walk(1)
' A FUNCTION called as a statement, between calls from an expression.
FOR k = 1 TO 3
  bump n
  PRINT "n"; n; bump(n)
NEXT k
' Its value so far starts from nothing at every call, however called.
FOR k = 1 TO 3
  sofar k
  PRINT sofar(k * 10)
NEXT k
' An error in an argument's value under ON ERROR SKIP.
FOR k = 1 TO 4
  z = k - 2
  ON ERROR SKIP 1
  w = bump(6 / z)
  PRINT "after"; k; w; MM.ERRNO <> 0
NEXT k
' A string where a number is expected.
FOR k = 1 TO 2
  ON ERROR SKIP 1
  w = bump(s$)
  PRINT "string"; k; MM.ERRNO <> 0
NEXT k
' A SUB's string parameters, called again and again: a variable is joined,
' a value copied, a number refused.
t$ = "q"
FOR k = 1 TO 3
  tag t$, k
  tag t$ + "!", k
  PRINT t$
NEXT k
FOR k = 1 TO 2
  ON ERROR SKIP 1
  tag k, k
  PRINT "number for a string"; k; MM.ERRNO <> 0
NEXT k
SUB tag(u$, n)
  u$ = u$ + STR$(n)
  PRINT u$; " ";
END SUB
FUNCTION sofar(v)
  sofar = sofar + v
  PRINT "so far"; sofar; " ";
END FUNCTION
FUNCTION bump(v)
  v = v + 1
  bump = v
END FUNCTION
FUNCTION bumpi(v%) AS INTEGER
  v% = v% + 1
  bumpi = v%
END FUNCTION
FUNCTION both(p, q)
  p = p + 1
  both = p + q
END FUNCTION
FUNCTION pair(p, q)
  pair = p * 100 + q
END FUNCTION
FUNCTION grow$(t$)
  t$ = t$ + "x"
  grow$ = "[" + t$ + "]"
END FUNCTION
FUNCTION total(arr())
  LOCAL j
  FOR j = 1 TO 3 : total = total + arr(j) : NEXT j
END FUNCTION
FUNCTION walk(d)
  LOCAL x
  x = d * 10
  IF d < 4 THEN walk = bump(x) + walk(d + 1) ELSE walk = bump(x)
  PRINT "depth"; d; " x"; x
END FUNCTION
