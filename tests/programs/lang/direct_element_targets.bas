' Element targets kept from earlier runs: every change between runs is seen.
DIM a(4)
FOR i = 1 TO 4
  a(i) = i * 3
NEXT i
PRINT a(1); a(2); a(3); a(4)
' The array erased and made again with other bounds.
FOR r = 1 TO 2
  FOR i = 0 TO 2
    a(i) = r * 10 + i
  NEXT i
  PRINT a(0); a(1); a(2)
  ERASE a
  DIM a(2)
NEXT r
' An index past the bounds on a later run.
DIM b%(2, 1)
FOR i = 0 TO 3
  ON ERROR SKIP
  b%(i, 1) = i
  PRINT i; " "; MM.ERRMSG$
NEXT i
' The index variable erased and made again.
DIM c(3)
FOR r = 1 TO 3
  k = r
  c(k) = r * 2
  PRINT c(r);
  ERASE k
NEXT r
PRINT
' Text elements, and a value read from the same array.
DIM s$(3)
FOR i = 1 TO 3
  s$(i) = s$(i - 1) + CHR$(96 + i)
NEXT i
PRINT s$(3)
' LOCAL arrays of a recursive SUB: each call its own.
SUB fill(n)
  LOCAL z(2)
  z(1) = n
  IF n > 0 THEN fill n - 1
  PRINT z(1);
END SUB
fill 3
PRINT
' A division by zero on the right after the element was found.
DIM d(2)
FOR i = 2 TO 0 STEP -1
  d(i) = 6 / i
  PRINT d(i);
NEXT i
