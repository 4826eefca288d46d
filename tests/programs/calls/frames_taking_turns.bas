' Routines that take turns at one call level, more of them than a level
' keeps frames for: each call sees its own parameters, LOCALs, STATICs and
' the caller's variables, never what another routine left there.
t = 100 : total = 0
DIM a%(3), b%(3)
FOR pass = 1 TO 3
  PRINT pass; f1(pass); f2$("p" + STR$(pass)); f3(pass, pass + 1); f4(); f5$(pass);
  PRINT f6(pass); f7(); f8(pass); f9$("q"); f10(pass); g(pass)
  bump total, pass
  fill a%(), pass
  fill b%(), pass * 10
  PRINT "total"; total; " a"; a%(0); a%(3); " b"; b%(0); b%(3)
  late = pass * 7
  PRINT "late"; readlate(); " t"; hides(); reads()
NEXT pass
' A line two routines GOSUB to reads each one's own LOCAL.
one : two : one
' A FUNCTION left by an error under ON ERROR SKIP, then the others again.
ON ERROR SKIP
x = bad(0)
PRINT "after error"; MM.ERRNO <> 0; f1(9); f3(1, 2); bad(2)
' Recursion through two routines: each depth keeps its own frame.
PRINT "ping"; ping(5)
END

show:
PRINT "v ="; v
RETURN

SUB one
  LOCAL v : v = 1 : GOSUB show
END SUB
SUB two
  LOCAL v : v = 2 : GOSUB show
END SUB

FUNCTION f1(n)
  LOCAL k : k = k + n
  f1 = k * 2
END FUNCTION
FUNCTION f2$(s$)
  f2$ = "<" + s$ + ">"
END FUNCTION
FUNCTION f3(p, q)
  f3 = p * q
END FUNCTION
FUNCTION f4()
  STATIC count
  count = count + 1
  f4 = count
END FUNCTION
FUNCTION f5$(n)
  LOCAL s$ = STRING$(n, "*")
  f5$ = s$
END FUNCTION
FUNCTION f6(n)
  f6 = n * n
END FUNCTION
FUNCTION f7()
  f7 = t
END FUNCTION
FUNCTION f8(n)
  LOCAL arr(2)
  arr(1) = arr(1) + n
  f8 = arr(1)
END FUNCTION
FUNCTION f9$(c$)
  f9$ = c$ + c$
END FUNCTION
FUNCTION f10(n)
  f10 = -n
END FUNCTION
FUNCTION g(n)
  g = f6(n) + f10(n)
END FUNCTION
SUB bump(v, by)
  v = v + by
END SUB
SUB fill(arr%(), v%)
  LOCAL i%
  FOR i% = 0 TO 3 : arr%(i%) = v% + i% : NEXT i%
END SUB
FUNCTION readlate()
  readlate = late
END FUNCTION
FUNCTION hides()
  LOCAL t : t = 5
  hides = t
END FUNCTION
FUNCTION reads()
  reads = t
END FUNCTION
FUNCTION bad(n)
  bad = 10 / n
END FUNCTION
FUNCTION ping(n)
  IF n <= 0 THEN ping = 0 ELSE ping = n + pong(n - 1)
END FUNCTION
FUNCTION pong(n)
  IF n <= 0 THEN pong = 0 ELSE pong = n * 10 + ping(n - 1)
END FUNCTION
