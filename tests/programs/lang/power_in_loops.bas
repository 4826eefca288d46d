' The same powers worked out in assignments that run again and again: exact
' integers while they fit, the float power past the 64-bit range, for a
' negative exponent or a float on either side.
DIM b%(3) = (3, -2, 10, 0)
DIM e%(3) = (39, 63, 19, 0)
FOR pass% = 1 TO 2
  FOR i% = 0 TO 3
    p% = b%(i%) ^ 2 : q = b%(i%) ^ e%(i%) : r = b%(i%) ^ -1
    PRINT p%; q; r
  NEXT i%
  x = 2.5 : y = 0.5 : n% = 3
  s = x ^ n% : t = 4 ^ y : u = x ^ y ^ 2 : v = -x ^ 2 : w = (-8) ^ (1 / 3)
  PRINT s; t; u; v; w
  c% = 3 ^ 39 : PRINT c% - 4052555153018976266; 2 ^ 62 + 0; (-1) ^ 1001
NEXT pass%
