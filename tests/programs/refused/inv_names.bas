' INV is an operator, as NOT is: no variable, array or constant may take its
' name (INV% and the like are names of their own), and INV before a bracket
' or a sign is the operator.
inv% = 4 : PRINT inv% * 2
PRINT INV(1); INV -1; INV - 1
DATA inv
READ w$ : PRINT w$
ON ERROR SKIP
CONST inv = 1
PRINT MM.ERRMSG$
ON ERROR SKIP
DIM inv(2)
PRINT MM.ERRMSG$
inv = 4
