' A name the caller has not used yet is made when it is passed, and gets the
' routine's result back, as a variable that existed would
SUB setit(x, y)
  x = 5 : y = 7
END SUB
FUNCTION twice(n%)
  n% = n% * 2
  twice = n%
END FUNCTION
SUB named(t$)
  t$ = "set"
END SUB
setit a, b
PRINT a, b
r = twice(c%)
c% = 4 : r = twice(c%)
PRINT r, c%
named s$ : PRINT s$
' an element of a new name is no plain variable: it needs its array
setit e, f(1)
