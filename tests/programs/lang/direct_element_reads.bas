' Elements read and stored many times at one place: each run sees the
' array, its bounds and its index variables of its time.
DIM f%(4)
FOR r = 1 TO 3
  FOR i = 0 TO 5
    ON ERROR SKIP
    IF f%(i) <> r THEN f%(i) = r * 10 + i
    IF MM.ERRNO THEN PRINT "read"; i; " "; MM.ERRMSG$
  NEXT i
  PRINT f%(0); f%(2)
  IF r = 1 THEN REDIM PRESERVE f%(5)
  IF r = 2 THEN REDIM PRESERVE f%(2)
NEXT r
' A float index rounds; a float stored into an integer element rounds too,
' and one too large for an integer is refused.
DIM g%(3), h(2, 2)
FOR x = 0.4 TO 1.6
  g%(x) = x * 1.5
  h(x, 1) = x / 2
  IF g%(x) > 1 THEN PRINT x; g%(x); h(x, 1)
NEXT x
FOR i = 1 TO 2
  ON ERROR SKIP
  g%(i) = 1E19 * (i - 1)
  PRINT g%(i); " "; MM.ERRMSG$
NEXT i
' Two indexes, one a constant.
FOR i = 0 TO 2
  h(i, 2) = i * i
  IF h(i, 2) >= 1 THEN
    PRINT "h"; i; h(i, 2)
  ENDIF
NEXT i
' The array erased and made again under another base (no other array
' may exist when OPTION BASE changes).
ERASE f%, g%
FOR r = 1 TO 2
  ON ERROR SKIP
  IF h(0, 2) = 0 THEN PRINT "zero at 0"
  IF MM.ERRNO THEN PRINT MM.ERRMSG$
  ERASE h
  OPTION BASE 1
  DIM h(2, 2)
NEXT r
' An array passed by reference: the SUB's stores are the caller's.
SUB bump(a%(), n)
  LOCAL k
  FOR k = 1 TO n
    IF a%(k) < 100 THEN a%(k) = a%(k) + k
  NEXT k
END SUB
DIM p%(3)
bump p%(), 3
bump p%(), 2
PRINT p%(1); p%(2); p%(3)
' A text compared with a number in the condition.
DIM q(2)
s$ = "a"
FOR i = 1 TO 2
  IF q(i) = s$ THEN PRINT "same"
NEXT i
