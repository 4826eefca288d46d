' Sums of texts whose later operands are text functions (of texts, of
' numbers, nested), each met in a loop so that it runs again from its
' decoded form, and the errors they raise there as the first time.
s$ = "the quick brown fox" : t$ = "dog"
DIM a$(2)
FOR k% = 1 TO 3
  w$ = s$ + CHR$(64 + k%) + t$ + LEFT$(s$, k%) + MID$(s$, k% * 3, 2) + UCASE$(t$)
  PRINT w$
  w$ = t$ + STR$(k% / 3) + RIGHT$(UCASE$(LEFT$(s$, 9)), k%) + "|" + LCASE$("ABC")
  PRINT w$
  a$(k% MOD 2) = "<" + MID$(s$, k%) + ">"
  PRINT a$(k% MOD 2); LEN(s$ + CHR$(k%)); " "; t$ + STR$(k%) = "dog2"
  u$ = "x" : u$ = u$ + CHR$(64 + k%) + u$
  PRINT u$
  ON ERROR SKIP
  w$ = "a" + CHR$(255 + k%)
  PRINT MM.ERRMSG$; " "; w$
  ON ERROR SKIP
  w$ = STRING$(250, "z") + LEFT$(s$, k% * 3)
  PRINT MM.ERRMSG$; " "; LEN(w$)
  ON ERROR SKIP
  w$ = t$ + LEFT$(s$, k%) + k%
  PRINT MM.ERRMSG$; " "; LEN(w$)
NEXT k%
