' The type may stand before the names of DIM, LOCAL and STATIC, prefixed by
' AS, and gives every name of the statement its type.
DIM AS INTEGER n, m
DIM AS FLOAT x(3)
DIM AS STRING s, t(1) LENGTH 5
n = 2.6 : m = -7.5 : x(3) = 1.25 : s = "abc" : t(1) = "xy"
PRINT n; m; x(3); " "; s; t(1)
DIM INTEGER k
k = 3.7
PRINT k
try
try
SUB try
  LOCAL AS INTEGER a, b(2)
  STATIC AS FLOAT total
  a = 1.5 : b(2) = 2.5
  total = total + 0.5
  PRINT a; b(2); total
END SUB
