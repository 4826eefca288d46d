' By-reference arguments: the parameter and the caller's variable are one variable.
SUB SETX(X)
  X = 5
  PRINT "inside: A ="; A; " X ="; X
END SUB
SUB SETF(X!)
  X! = 2.6
END SUB
SUB FILL(P())
  P(1) = 11
  P(3) = 33
END SUB
SUB SETS(S$)
  S$ = S$ + "!"
END SUB
A = 1
SETX A
PRINT "after: A ="; A
A = 1
SETX A + 0
PRINT "by value: A ="; A
SETX(A)
PRINT "paren: A ="; A
A = 1
SETX (A)
PRINT "space paren: A ="; A
DIM INTEGER I% = 1
SETF I%
PRINT "integer to a float parameter, by value:"; I%
DIM B(4)
B(2) = 7
FILL B()
PRINT B(1); B(2); B(3)
DIM C(3)
SETX C(2)
PRINT "element:"; C(2)
T$ = "hi"
SETS T$
PRINT T$
SETX 3
CONST K = 9
SETX K
PRINT "const:"; K
