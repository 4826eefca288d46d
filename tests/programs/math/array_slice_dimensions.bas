' ARRAY SLICE and INSERT take arrays of two dimensions up to the board's
' most: the one index left out runs along the vector, as in the boards'
' documentation's 3-D example; a refusal names the statement written.
DIM a(2, 3, 4), v(3), w(4), u(2)
FOR i = 0 TO 2 : FOR j = 0 TO 3 : FOR k = 0 TO 4
  a(i, j, k) = i * 100 + j * 10 + k
NEXT : NEXT : NEXT
ARRAY SLICE a(), 1, , 2, v() : PRINT v(0); v(1); v(2); v(3)
ARRAY SLICE a(), 2, 3, , w() : MATH V_PRINT w()
ARRAY SLICE a(), , 1, 4, u() : MATH V_PRINT u()
MATH SET 7, w()
ARRAY INSERT a(), 0, 0, , w() : PRINT a(0, 0, 0); a(0, 0, 4); a(1, 0, 0)
ON ERROR SKIP
ARRAY SLICE a(), 1, , , v() : PRINT MM.ERRMSG$
ON ERROR SKIP
ARRAY SLICE a(), 1, 2, 3, v() : PRINT MM.ERRMSG$
ON ERROR SKIP
ARRAY SLICE a(), 3, , 2, v() : PRINT MM.ERRMSG$
ON ERROR SKIP
ARRAY SLICE a(), 1, , 2, w() : PRINT MM.ERRMSG$
ON ERROR SKIP
ARRAY SLICE v(), , u() : PRINT MM.ERRMSG$
ON ERROR SKIP
ARRAY INSERT a(), 1, , 2 : PRINT MM.ERRMSG$
DIM b%(1, 1, 1, 1, 1, 2), c%(2)
b%(1, 0, 1, 0, 1, 2) = 5
ARRAY SLICE b%(), 1, 0, 1, 0, 1, , c%() : PRINT c%(0); c%(1); c%(2)
