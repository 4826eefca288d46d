' growing a buffer, clearing things away
OPTION BASE 1
DIM buf(3)
FOR i = 1 TO 3 : buf(i) = i * i : NEXT
REDIM PRESERVE buf(5)
buf(5) = 25
PRINT buf(1); buf(3); buf(4); buf(5); BOUND(buf())
REDIM buf(2)
PRINT buf(1); BOUND(buf())
DIM grid(2, 3)
grid(2, 3) = 6
REDIM PRESERVE grid(2, 4)
PRINT grid(2, 3); BOUND(grid(), 2)
ERASE grid
ON ERROR SKIP
PRINT grid(1, 1)
PRINT MM.ERRMSG$
x = 5 : y$ = "keep?"
CLEAR
PRINT x; "["; y$; "]"
DIM m(2, 2)
ON ERROR SKIP
PRINT m(1)
PRINT MM.ERRMSG$
ON ERROR SKIP
PRINT buf(0)
PRINT MM.ERRMSG$
REDIM PRESERVE m(3, 3)
