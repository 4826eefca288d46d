' MAX and MIN of two constants or variables, alone and inside larger
' expressions, each statement met again in a loop: integers, floats,
' both mixed, equal values, and a text where a number is expected.
DIM v(5) = (3, -2.5, 7, 7.0, 0, -0)
FOR i% = 0 TO 4
  a = v(i%) : b = v(i% + 1) : c% = i% * 3 - 4 : d% = 2
  x = MAX(a, b) : y = MIN(a, b) : z% = MAX(c%, d%) : w% = MIN(c%, 1)
  p = MAX(c%, b) : q = MIN(2.5, c%) : r = MAX(a, b) + MIN(c%, d%) * 2
  PRINT x; y; z%; w%; p; q; r; MAX(i%, 2); MIN(-i%, a)
  IF MAX(a, b) > 5 THEN PRINT "big"; MIN(c%, d%)
NEXT i%
' an integer against an equal float
FOR i% = 1 TO 2
  k% = 7 : m = 7
  PRINT MAX(k%, m) / 2; MAX(m, k%) / 2; MIN(k%, m); MIN(m, k%)
NEXT i%
' a text where a number is expected, on each run
FOR i% = 1 TO 2
  s$ = "9" : n = 1
  ON ERROR SKIP : x = MAX(n, s$)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = MIN(s$, 2)
  PRINT MM.ERRMSG$
NEXT i%
