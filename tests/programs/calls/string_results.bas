' A string FUNCTION's value reaches its caller whole at every call, however
' it is used: stored, joined, passed on, kept by a STATIC, or refused.
FUNCTION Wrap$(a$)
  Wrap$ = "[" + a$ + "]"
END FUNCTION
FUNCTION Count$()
  STATIC n%
  INC n%
  Count$ = "call" + STR$(n%)
END FUNCTION
FUNCTION Long$(n%)
  Long$ = STRING$(n%, "x")
END FUNCTION
DIM short$(2) LENGTH 3
s$ = "hi"
FOR i% = 1 TO 3
  w$ = Wrap$(s$)
  PRINT w$; " "; s$; " "; Wrap$(w$)
NEXT i%
PRINT Wrap$("a") + Wrap$("b"); " "; Wrap$(Wrap$(Wrap$("c")))
s$ = Wrap$(s$) : PRINT s$
PRINT Count$(); " "; Count$()
c$ = Count$() : PRINT c$
t$ = Long$(200) : PRINT LEN(t$); " "; LEN(Wrap$(t$))
short$(1) = Wrap$("") : PRINT short$(1)
ON ERROR SKIP
short$(2) = Wrap$("ab")
PRINT MM.ERRMSG$; " ["; short$(2); "]"
