' v$ = v$ + rest, the rest a text leaf or a text function, met in loops so
' that each runs again from its decoded form: the text, the limits and the
' errors as the first time.
s$ = "" : t$ = "ab"
FOR k% = 1 TO 6
  s$ = s$ + CHR$(64 + k%)
  s$ = s$ + t$
  s$ = s$ + LEFT$(s$, 2)
  s$ = s$ + "-"
  PRINT s$
NEXT k%
FOR k% = 1 TO 3
  ON ERROR SKIP
  s$ = s$ + CHR$(255 + k%)
  PRINT MM.ERRMSG$; LEN(s$);
  ON ERROR SKIP
  s$ = s$ + MID$(t$, SQR(-k%))
  PRINT MM.ERRMSG$; LEN(s$);
  ON ERROR SKIP
  s$ = s$ + STRING$(100, "q")
  PRINT MM.ERRMSG$; LEN(s$);
  ON ERROR SKIP
  s$ = s$ + UCASE$(t$)
  PRINT MM.ERRMSG$; LEN(s$)
NEXT k%
DIM u$ LENGTH 5
u$ = "a"
FOR k% = 1 TO 3
  ON ERROR SKIP
  u$ = u$ + CHR$(65 + k%) + ""
  PRINT MM.ERRMSG$; " "; u$;
  ON ERROR SKIP
  u$ = u$ + CHR$(70 + k%)
  PRINT MM.ERRMSG$; " "; u$
NEXT k%
CONST c$ = "x"
ON ERROR SKIP
c$ = c$ + CHR$(65)
PRINT MM.ERRMSG$; " "; c$
n = 5
FOR k% = 1 TO 2
  ON ERROR SKIP
  s$ = s$ + STR$(k%) + n
  PRINT MM.ERRMSG$; LEN(s$)
NEXT k%
