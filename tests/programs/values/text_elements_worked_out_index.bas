' String elements whose index is worked out by functions or operators, in
' assignments, sums, text functions, LEN/INSTR and comparisons; then the
' errors of a bad index, and a fraction rounded as an index.
DIM p$(9) : p$(2) = "two" : p$(3) = "three" : o$ = "x123" : k% = 1
DIM q$(3, 3) : q$(1, 2) = "q12"
FOR i% = 1 TO 3
  s$ = p$(VAL(MID$(o$, k% + i% - 1, 1)))
  t$ = "<" + p$(VAL(MID$(o$, i% + 1, 1))) + ">" + p$(i% * 2 - 1)
  u$ = LEFT$(p$(VAL(MID$(o$, 3, 1))), i%)
  n% = LEN(p$(i% MOD 3 + 1)) + INSTR(p$(ASC("C") - 64), "e")
  IF p$(VAL(MID$(o$, 3, 1))) = "two" THEN PRINT "eq";
  PRINT s$; " "; t$; " "; u$; n%; " "; q$(i% MOD 2, i% * 2 MOD 4 + 0)
NEXT
FOR i% = 1 TO 2
  ON ERROR SKIP 1
  s$ = p$(VAL("12") - i%)
  PRINT MM.ERRMSG$
  ON ERROR SKIP 1
  s$ = "a" + p$(VAL("-1") + i% - 1)
  PRINT MM.ERRMSG$
  s$ = q$(1, VAL("2.4")) + p$(VAL("2.5"))
  PRINT s$
NEXT
