' A function of text leaves then an operator with a number leaf (LEN(s$) + 1 ...),
' met in a loop so that it runs again from its decoded form, and its errors.
s$ = "the quick brown fox" : t$ = "12.5"
FOR k% = 1 TO 3
  a = LEN(s$) + k% : b% = ASC(s$) * k% : c = VAL(t$) / k% : d% = INSTR(s$, "o") - k% : e = LEN(s$) > k% * 7
  f = VAL(t$) \ k% : g = LEN(s$) / 2 : h% = INSTR(s$, t$) = 0
  PRINT a; b%; c; d%; e; f; g; h%
  ON ERROR SKIP
  n% = LEN(k%) + 1
  PRINT MM.ERRMSG$; n%
  ON ERROR SKIP
  n% = ASC(s$) MOD 0
  PRINT MM.ERRMSG$; n%
NEXT k%
