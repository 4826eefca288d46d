' LENGTH n is followed by the initial value: the "=" is no comparison.
DIM s$ LENGTH 10 = "abc", t$ LENGTH 3, u$ LENGTH 2 + 3 = "de"
PRINT s$; "|"; t$; "|"; u$
DIM STRING v LENGTH 4 = "wxyz"
PRINT v
