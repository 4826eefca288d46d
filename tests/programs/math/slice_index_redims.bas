' MATH SLICE and INSERT whose index calls a FUNCTION that makes the array
' again with other bounds: the line is read and written as the array now
' stands, never past its new block.
DIM m(3, 3), v(3)
FOR i = 0 TO 3 : FOR j = 0 TO 3 : m(i, j) = i * 10 + j : NEXT j : NEXT i
ON ERROR SKIP 1
MATH SLICE m(), smaller(1), , v()
PRINT MM.ERRMSG$
PRINT v(0); v(1); v(2); v(3)
ON ERROR SKIP 1
MATH INSERT m(), smaller(1), , v()
PRINT MM.ERRMSG$
PRINT BOUND(m(), 1); BOUND(m(), 2)
REDIM m(3, 3)
MATH SLICE m(), same(2), , v()
PRINT v(0); v(1); v(2); v(3)
FUNCTION smaller(k)
  REDIM m(1, 1)
  smaller = k
END FUNCTION
FUNCTION same(k)
  REDIM PRESERVE m(3, 3)
  m(2, 3) = 99
  same = k
END FUNCTION
