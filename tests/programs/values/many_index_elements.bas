' Elements of three to six indexes met again in loops: read alone, in sums,
' as targets, in text sums and comparisons, with float indexes rounded; then
' the errors of an index out of bounds, a wrong count of indexes, and an
' array erased, each met again.
DIM g%(2, 2, 2), f(1, 2, 1, 2), s$(1, 1, 2) LENGTH 6, w(1, 1, 1, 1, 1, 1)
FOR x% = 0 TO 2 : FOR y% = 0 TO 2 : FOR z% = 0 TO 2
  g%(x%, y%, z%) = x% * 100 + y% * 10 + z%
NEXT z% : NEXT y% : NEXT x%
t% = 0
FOR x% = 0 TO 2
  FOR y% = 0 TO 2
    t% = t% + g%(x%, y%, 2 - y%) + g%(x% MOD 2, y%, 1)
    f(x% MOD 2, y%, 1, x%) = g%(x%, y%, y%) / 4
    s$(x% MOD 2, y% MOD 2, x%) = s$(x% MOD 2, y% MOD 2, x%) + CHR$(65 + g%(x%, y%, 0) MOD 26)
  NEXT y%
NEXT x%
PRINT t%; f(0, 1, 1, 0); f(1, 2, 1, 1); f(0, 2, 1, 2)
FOR x% = 0 TO 1 : FOR y% = 0 TO 1 : FOR z% = 0 TO 2
  PRINT s$(x%, y%, z%); "|";
  IF s$(x%, y%, z%) = "SM" THEN PRINT "<SM>";
NEXT z% : NEXT y% : NEXT x%
PRINT
FOR k = 0 TO 1.2 STEP 0.4
  w(k, 1, k, 0, k, 1) = w(k, 1, k, 0, k, 1) + k
  PRINT g%(k, k + 0.5, 2 - k); w(1, 1, 1, 0, 1, 1); " ";
NEXT k
PRINT
FOR pass% = 1 TO 2
  ON ERROR SKIP 1
  v = g%(1, 3, pass%)
  PRINT MM.ERRMSG$
  ON ERROR SKIP 1
  g%(pass%, 1) = 5
  PRINT MM.ERRMSG$
  ON ERROR SKIP 1
  g%(pass%, 1, 1, 1) = 5
  PRINT MM.ERRMSG$
  ON ERROR SKIP 1
  v = f(0, 0, 0, -pass%)
  PRINT MM.ERRMSG$
NEXT pass%
ERASE f
FOR pass% = 1 TO 2
  ON ERROR SKIP 1
  v = f(0, 0, 0, pass%)
  PRINT MM.ERRMSG$
NEXT pass%
