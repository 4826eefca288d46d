' MATH SET stores its value into each element by the assignment rules of
' the array's type, whatever its dimensions, under OPTION BASE 1.
OPTION BASE 1
DIM n%(3), f(2, 2), c%(2, 2, 2), s$(2) LENGTH 5
MATH SET 2.5, n%() : PRINT n%(1); n%(3)
MATH SET -2.5, n%() : PRINT n%(2)
MATH SET 9007199254740993, n%() : PRINT n%(3)
MATH SET 7, f() : PRINT f(1, 1); f(2, 2)
MATH SET 1 / 3, f() : PRINT f(2, 1)
MATH SET 4, c%() : PRINT c%(1, 1, 1); c%(2, 2, 2)
MATH SET "hi", s$() : PRINT s$(1); s$(2)
ON ERROR SKIP
MATH SET "x", n%()
PRINT MM.ERRMSG$; n%(1)
ON ERROR SKIP
MATH SET 3, s$()
PRINT MM.ERRMSG$; s$(2)
ON ERROR SKIP
MATH SET "toolong", s$()
PRINT MM.ERRMSG$; s$(1)
ON ERROR SKIP
MATH SET 1E300, n%()
PRINT MM.ERRMSG$; n%(1)
FOR k% = 1 TO 3
  MATH SET k% * 1.5, n%()
  PRINT n%(k%);
NEXT
PRINT
