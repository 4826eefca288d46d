' A transform of 2^18 samples ends at once, and its bins are those of the
' definition: a single 1 at sample 1 gives cos - i sin of each bin's angle.
OPTION BASE 0
CONST n = 262144
DIM s(n - 1), f(1, n - 1), back(n - 1), mag(n - 1)
s(1) = 1
MATH FFT s(), f()
DATA 0, 1, 65536, 131072, 12345
FOR j = 1 TO 5
  READ b
  PRINT b; f(0, b); f(1, b); COS(2 * PI * b / n); -SIN(2 * PI * b / n)
NEXT
MATH FFT INVERSE f(), back()
PRINT back(0); back(1); back(2); back(n - 1)
MATH FFT MAGNITUDE s(), mag()
PRINT MATH(MIN mag()); MATH(MAX mag())
