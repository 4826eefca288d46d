DIM a(119, 119), b(119, 119), m(119, 119)
FOR i = 0 TO 119
  FOR j = 0 TO 119
    a(i, j) = (i + j) MOD 7
    b(i, j) = (i * j) MOD 5
  NEXT j
NEXT i
FOR i = 0 TO 119
  FOR j = 0 TO 119
    s = 0
    FOR k = 0 TO 119
      s = s + a(i, k) * b(k, j)
    NEXT k
    m(i, j) = s
  NEXT j
NEXT i
c% = 0
FOR i = 0 TO 119
  c% = c% + m(i, i) + m(i, 119 - i) * 3
NEXT i
PRINT c%
