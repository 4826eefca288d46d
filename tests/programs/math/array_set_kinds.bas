OPTION BASE 1
DIM n%(3), f(2, 2), s$(2)
FOR pass% = 1 TO 2
  ARRAY SET 2.6, n%()
  MATH SET -1.5, f()
  ARRAY SET "ab", s$()
  PRINT n%(1); n%(3); f(1, 1); f(2, 2); s$(1); s$(2)
  ARRAY SET pass% * 3, f()
  PRINT f(2, 1)
NEXT
ON ERROR SKIP
ARRAY SET "x", n%()
PRINT MM.ERRMSG$
ON ERROR SKIP
ARRAY SET 5, s$()
PRINT MM.ERRMSG$
ARRAY SET &H7FFFFFFFFFFFFFFF, n%()
PRINT n%(2)
ARRAY SET 1E300, n%()
PRINT n%(2)
