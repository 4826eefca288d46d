' Elements reached again and again from one place, at the edges of what the
' short way takes: float and huge indexes, both bounds, OPTION BASE 1, a
' two-dimensional array, an array re-made with other bounds or another type
' between two visits, and stores that convert or are refused.
DIM a%(4), f(2, 3), s$(2)
FOR k = 0 TO 4
  a%(k) = k * 10
NEXT k
FOR k = 0 TO 2 : FOR m = 0 TO 3 : f(k, m) = k + m / 10 : NEXT m : NEXT k
FOR t = 1 TO 8
  READ x
  ON ERROR SKIP
  v% = a%(x)
  IF MM.ERRNO THEN PRINT x; ": "; MM.ERRMSG$ ELSE PRINT x; " ->"; v%
NEXT t
DATA 0, 4, 2.5, 3.5, -0.4, -1, 5, 1e300
FOR t = 1 TO 4
  READ x
  ON ERROR SKIP
  a%(x) = t
  IF MM.ERRNO THEN PRINT "store"; x; ": "; MM.ERRMSG$
NEXT t
DATA 4.4, 1.5, 4.6, -9.3e18
PRINT a%(0); a%(1); a%(2); a%(3); a%(4)
big% = 9223372036854775807
ON ERROR SKIP
PRINT a%(big%)
PRINT MM.ERRMSG$
FOR i% = 0 TO 2
  FOR j% = 1 TO 3
    f(i%, j%) = f(i%, j% - 1) + 1
  NEXT j%
NEXT i%
PRINT f(0, 3); f(2, 3); f(1.6, 0)
ON ERROR SKIP
PRINT f(3, 0)
PRINT MM.ERRMSG$
ON ERROR SKIP
PRINT f(1)
PRINT MM.ERRMSG$
' Stores that convert or are refused, at the same place each time.
FOR t = 1 TO 4
  READ y
  ON ERROR SKIP
  a%(1) = y
  IF MM.ERRNO THEN PRINT "a%(1) ="; y; ": "; MM.ERRMSG$ ELSE PRINT a%(1)
NEXT t
DATA 7, 2.5, -2.5, 1e19
FOR t = 1 TO 2
  READ s
  f(0, 0) = s
  PRINT f(0, 0)
NEXT t
DATA 3, 1.25
ON ERROR SKIP
s$(1) = 5
PRINT MM.ERRMSG$
' The same places after the array is made again: smaller, larger, of another type.
FOR r = 1 TO 3
  IF r = 2 THEN ERASE a% : DIM a%(1)
  IF r = 3 THEN ERASE a% : DIM a%(6)
  FOR k = 0 TO 6
    ON ERROR SKIP
    a%(k) = r * 100 + k
    IF MM.ERRNO THEN PRINT "r"; r; " k"; k; ": "; MM.ERRMSG$ : EXIT FOR
  NEXT k
  PRINT a%(1)
NEXT r
DIM b(3)
FOR r = 1 TO 2
  IF r = 2 THEN ERASE b : DIM b$(3)
  ON ERROR SKIP
  b(2) = 1.5
  IF MM.ERRNO THEN PRINT MM.ERRMSG$ ELSE PRINT b(2)
NEXT r
' OPTION BASE 1: element 0 is out of bounds, the last one is not.
ERASE a%, f, s$, b$
OPTION BASE 1
DIM c%(3)
FOR k = 3 TO 0 STEP -1
  ON ERROR SKIP
  c%(k) = k
  IF MM.ERRNO THEN PRINT "c%("; k; "): "; MM.ERRMSG$ ELSE PRINT c%(k);
NEXT k
