' The array is not declared before the run reaches its DIM.
a(3) = 7
DIM a(10)
PRINT a(3)
