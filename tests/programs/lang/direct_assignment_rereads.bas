' Statements run many times keep what their first runs found: every change
' between runs is seen, and errors are the same as on a first run.
total = 0
FOR i = 1 TO 4
  total = total + i * i
NEXT i
PRINT total
' LOCAL hides the global; each call of a recursive SUB has its own.
SUB nest(n)
  LOCAL total
  total = n * 10
  IF n > 0 THEN nest n - 1
  PRINT total;
END SUB
nest 3
PRINT
PRINT total
' A variable erased between runs is made again by the next run.
FOR i = 1 TO 4
  w = w + i
  PRINT w;
  IF i = 2 THEN ERASE w
NEXT i
PRINT
' An array erased between runs: the next run stops with the array's error.
DIM a(3)
FOR i = 1 TO 3 : a(i) = i : NEXT i
FOR i = 1 TO 3
  ON ERROR SKIP
  v = a(i) * 2
  PRINT v; " "; MM.ERRMSG$
  IF i = 2 THEN ERASE a
NEXT i
' An index that is no number, on every run.
DIM b(2)
k$ = "1"
FOR i = 1 TO 3
  ON ERROR SKIP
  u = b(k$) + 1
  PRINT u; " "; MM.ERRMSG$
NEXT i
' Texts.
s$ = ""
FOR i = 1 TO 3
  s$ = s$ + CHR$(64 + i) + "-"
NEXT i
PRINT s$
' A division by zero on a later run, caught and then not.
FOR i = 2 TO 0 STEP -1
  ON ERROR SKIP
  q = 12 / i
  PRINT q; " "; MM.ERRNO
NEXT i
FOR i = 2 TO 0 STEP -1
  q = 12 / i
  PRINT q
NEXT i
