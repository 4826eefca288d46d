' The checker reports each name made without a type under OPTION DEFAULT NONE.
OPTION DEFAULT NONE
DIM a%, b AS STRING, c
DIM INTEGER d, e
CONST k = 1
f = 2
g$ = "x"
FOR i = 1 TO 2 : NEXT i
FUNCTION Twice(x AS INTEGER)
  Twice = x * 2
END FUNCTION
SUB Show(y, z!)
  PRINT y
END SUB
TIMER = 0
a% = k
