' s$ = s$ + more, run many times: the text grows as a sum would make it, and
' a sum that cannot be stored leaves the variable as it was.
s$ = ""
FOR i = 1 TO 30
  s$ = s$ + CHR$(64 + i)
  t$ = t$ + "ab"
  IF LEN(s$) > 20 THEN s$ = MID$(s$, 11)
NEXT i
PRINT s$, LEN(s$), t$
' The sum grows past the longest string: the error, the text kept.
u$ = "0123456789"
FOR i = 1 TO 6
  ON ERROR SKIP
  u$ = u$ + u$
  PRINT i; LEN(u$); " "; MM.ERRMSG$
NEXT i
' A number added to a text, and a text added to a number variable.
FOR i = 1 TO 2
  ON ERROR SKIP
  s$ = s$ + i
  PRINT s$; " "; MM.ERRMSG$
  ON ERROR SKIP
  n = n + "x"
  PRINT n; " "; MM.ERRMSG$
NEXT i
' The rest of the sum reads the variable too; another variable first.
w$ = "ab"
FOR i = 1 TO 3
  w$ = w$ + w$ + "|"
  v$ = w$ + "v"
  x$ = x$ + (x$ + "|")
NEXT i
PRINT w$, v$, x$
' A built-in reads the variable that is being added to, twice.
y$ = "xy" : z$ = y$
FOR i = 1 TO 4
  y$ = y$ + (LEFT$(y$, 1) + MID$(y$, LEN(y$) - 1, INSTR(y$, "y")))
  z$ = z$ + LEFT$(z$, 1) + MID$(z$, LEN(z$) - 1, INSTR(z$, "y"))
NEXT i
PRINT y$; LEN(y$); " "; z$
' A constant cannot grow.
CONST k$ = "k"
FOR i = 1 TO 2
  ON ERROR SKIP
  k$ = k$ + "x"
  PRINT k$; " "; MM.ERRMSG$
NEXT i
