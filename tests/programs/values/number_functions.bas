' Functions of one number with float and integer arguments, at the edges of their ranges
FOR k = -2 TO 2
  x = k / 2 : n% = k
  PRINT ABS(x); ABS(n%); INT(x - 0.25); INT(n%); FIX(x - 0.25); CINT(x + 0.5); SGN(x); SGN(n%)
  PRINT SIN(x); COS(n%); TAN(x); ATN(x); EXP(x); RAD(x); DEG(n%)
  PRINT ACOS(x / 2); ASIN(n% / 2)
NEXT k
ON ERROR SKIP
PRINT SQR(-1)
PRINT MM.ERRMSG$
ON ERROR SKIP
PRINT LOG(0)
PRINT MM.ERRMSG$
ON ERROR SKIP
PRINT SIN("a")
PRINT MM.ERRMSG$
ON ERROR SKIP
PRINT ACOS(2)
PRINT MM.ERRMSG$
a% = &H7FFFFFFFFFFFFFFF : PRINT ABS(a%); INT(a%); SGN(-a%); SQR(a%)
