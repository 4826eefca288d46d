' The constant does not exist before its CONST: PRINT c makes a variable,
' which the CONST then meets, as DIM would.
PRINT c
CONST c = 5
PRINT c
