' A constant's suffix must agree with its value: an integer constant takes
' no value with a fractional part; a whole number is fine anywhere.
CONST A% = 2
CONST B% = 4.0
CONST C! = 3
CONST D = 2.5
PRINT A%; B%; C!; D
ON ERROR SKIP
CONST E% = 2.5
PRINT MM.ERRMSG$
ON ERROR SKIP
CONST F% = 1 / 3
PRINT MM.ERRMSG$
ON ERROR SKIP
CONST G$ = 5
PRINT MM.ERRMSG$
