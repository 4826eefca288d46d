' An array erased or re-dimensioned while one of its elements, or the whole
' array, is bound to a parameter: the parameter goes on as its own, with
' the values it had, and the array goes on as the statement left it.
DIM q(3)
q(1) = 5
Gone q(1)
PRINT "after Gone"; q(1)
DIM r(3)
r(2) = 4
Grow r(2)
PRINT "after Grow"; r(2); r(10)
DIM w(3)
w(1) = 1
Shrink w()
PRINT "after Shrink"; w(1)
DIM t$(2)
t$(1) = "x"
GoneS t$(1)
PRINT "after GoneS ["; t$(1); "]"
SUB Gone(e)
  ERASE q
  e = e + 1
  PRINT "Gone keeps"; e
  DIM q(3)
  e = e + 1
  PRINT "new q(1)"; q(1); e
END SUB
SUB Grow(e)
  REDIM PRESERVE r(10)
  e = 9
  r(10) = 1
  PRINT "Grow"; e; r(2)
END SUB
SUB Shrink(b())
  REDIM w(1)
  b(2) = 8
  w(1) = 2
  PRINT "Shrink"; b(1); b(2); w(1)
END SUB
SUB GoneS(s$)
  ERASE t$
  s$ = s$ + "y"
  PRINT "GoneS keeps "; s$
  DIM t$(2)
END SUB
