' CALL( ) passes a whole array to the FUNCTION it names, as the CALL
' statement does; other arguments go by value.
DIM k(2), y(2)
k(1) = 5
fname$ = "advance"
t = 1
flag = CALL(fname$, t, k(), y())
PRINT flag; t; k(1); y(2)
FUNCTION advance(t, a(), b())
  b(2) = a(1) * 2
  a(1) = 0
  t = 99
  advance = 7
END FUNCTION
