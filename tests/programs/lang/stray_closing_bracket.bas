' One closing bracket too many after a complete expression, at the end of an
' argument or a statement part, is passed over as the boards pass over it.
a = 0 : b = 1
IF (a > -1 AND b < 2)) THEN PRINT "if then"
IF (a > 5)) THEN PRINT "no" ELSE PRINT "else part"
DIM c(3)), d(3)
PRINT "dim"; BOUND(c()); BOUND(d())
x = 1
INC x, CHOICE(1, 1, -1))
PRINT "inc"; x
show 1, (2 + 3))
show(4, (5 * 2)))
y = (x + 1)) : PRINT "part"; y
IF x = 2 THEN z = (x * 3)) ELSE z = 0
PRINT "then part"; z
PRINT "text)"; LEN("a)b")
' Anywhere else a bracket that closes nothing is still an error.
ON ERROR SKIP
q = 1) + 2
PRINT MM.ERRMSG$
ON ERROR SKIP
PRINT 5))
PRINT MM.ERRMSG$
ON ERROR SKIP
q = 2 +)
PRINT MM.ERRMSG$
SUB show p, q
  PRINT "sub"; p; q
END SUB
