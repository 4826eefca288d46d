TYPE point
  x AS INTEGER
  y AS INTEGER
END TYPE
TYPE mix
  a AS INTEGER
  s AS STRING LENGTH 5
  b AS FLOAT
END TYPE
TYPE wrap
  p AS mix
  k AS INTEGER
END TYPE
TYPE strs
  u AS STRING LENGTH 3
  v AS STRING LENGTH 3
  n AS INTEGER
END TYPE
PRINT STRUCT(SIZEOF mix); STRUCT(OFFSET mix, s); STRUCT(OFFSET mix, b); STRUCT(TYPE mix, b); STRUCT(TYPE mix, a)
PRINT STRUCT(SIZEOF wrap); STRUCT(OFFSET wrap, k); STRUCT(OFFSET strs, v); STRUCT(OFFSET strs, n)
t$ = " Wrap " : m$ = "k"
PRINT STRUCT(OFFSET t$, m$); STRUCT(OFFSET wrap, k)
k = 1
ON ERROR SKIP : PRINT STRUCT(OFFSET wrap, k)
PRINT MM.ERRMSG$
ON ERROR SKIP : PRINT STRUCT(OFFSET wrap, "p.a")
PRINT MM.ERRMSG$
DIM ws(3) AS wrap
ws(1).p.s = "one" : ws(1).k = 1 : ws(3).p.s = "three" : ws(3).k = 3 : ws(3).p.b = 0.5
STRUCT SWAP ws(1), ws(3)
PRINT ws(1).p.s; ws(1).k; ws(1).p.b; " "; ws(3).p.s; ws(3).k; ws(3).p.b
STRUCT SWAP ws(1).p, ws(2).p
PRINT ws(2).p.s; "|"; ws(1).p.s; "|"
DIM w AS wrap
w.p = ws(2).p
PRINT w.p.s; w.p.b
STRUCT CLEAR ws()
PRINT ws(2).p.s; "|"; ws(3).k
PRINT STRUCT(FIND ws().k, 0, 2)
