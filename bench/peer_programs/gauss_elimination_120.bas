' Solves a 120 x 120 linear system by Gaussian elimination with partial
' pivoting, on two-dimensional float arrays, and checks the solution.
n% = 120
DIM a(n%, n% + 1), x(n%)
FOR i% = 1 TO n%
  FOR j% = 1 TO n%
    a(i%, j%) = ((i% * 7 + j% * 13) MOD 17) - 8
    IF i% = j% THEN a(i%, j%) = a(i%, j%) + 40
  NEXT j%
  a(i%, n% + 1) = i% MOD 9 + 1
NEXT i%
FOR k% = 1 TO n% - 1
  p% = k%
  big = ABS(a(k%, k%))
  FOR i% = k% + 1 TO n%
    IF ABS(a(i%, k%)) > big THEN big = ABS(a(i%, k%)) : p% = i%
  NEXT i%
  IF p% <> k% THEN
    FOR j% = k% TO n% + 1
      t = a(k%, j%) : a(k%, j%) = a(p%, j%) : a(p%, j%) = t
    NEXT j%
  ENDIF
  FOR i% = k% + 1 TO n%
    f = a(i%, k%) / a(k%, k%)
    FOR j% = k% TO n% + 1
      a(i%, j%) = a(i%, j%) - f * a(k%, j%)
    NEXT j%
  NEXT i%
NEXT k%
x(n%) = a(n%, n% + 1) / a(n%, n%)
FOR i% = n% - 1 TO 1 STEP -1
  s = a(i%, n% + 1)
  FOR j% = i% + 1 TO n%
    s = s - a(i%, j%) * x(j%)
  NEXT j%
  x(i%) = s / a(i%, i%)
NEXT i%
sum = 0
FOR i% = 1 TO n%
  sum = sum + x(i%) * i%
NEXT i%
PRINT INT(sum * 100000 + 0.5)
