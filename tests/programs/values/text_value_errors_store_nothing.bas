' A text value whose number operand raises an error stores nothing, met in
' a loop so that it runs again from its decoded form.
t$ = "hello"
DIM a$(3)
FOR k% = 1 TO 2
  w$ = "keep" : a$(2) = "keep" : m$ = "keep"
  ON ERROR SKIP
  w$ = LEFT$(t$, SQR(-k%))
  PRINT MM.ERRNO; " "; w$;
  ON ERROR SKIP
  w$ = MID$(t$, 2, LOG(-k%))
  PRINT " "; w$;
  ON ERROR SKIP
  w$ = CHR$(64 + SQR(-k%))
  PRINT " "; w$;
  ON ERROR SKIP
  w$ = STR$(LOG(-k%))
  PRINT " "; w$;
  ON ERROR SKIP
  a$(2) = RIGHT$(t$, ACOS(k% + 1))
  PRINT " "; a$(2);
  ON ERROR SKIP
  MID$(m$, 2) = UCASE$(LEFT$(t$, SQR(-k%)))
  PRINT " "; m$;
  ON ERROR SKIP
  w$ = t$ + LEFT$(t$, SQR(-k%))
  PRINT " "; w$;
  ON ERROR SKIP
  w$ = t$ + "-" + MID$(t$, LOG(-k%)) + t$
  PRINT " "; w$
NEXT k%
