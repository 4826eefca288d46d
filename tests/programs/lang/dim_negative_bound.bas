' A negative bound is refused by DIM and LOCAL; the array is not made.
ON ERROR SKIP : DIM a(-1) : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM b$(2, -3) : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM c%(-0.5) : PRINT MM.ERRMSG$
ON ERROR SKIP : a(0) = 1 : PRINT MM.ERRMSG$
DIM d(-0.4), e(0)
PRINT BOUND(d()); BOUND(e())
s
SUB s
  ON ERROR SKIP : LOCAL l(-2) : PRINT MM.ERRMSG$
END SUB
