' No way of building text passes 16777216 characters; each stops with an error.
s$ = "ab"
DO WHILE LEN(s$) < 16777216 : s$ = s$ + s$ : LOOP
ON ERROR SKIP
s$ = s$ + s$
PRINT LEN(s$); " "; MM.ERRMSG$
t$ = s$
ON ERROR SKIP
INC t$, "x"
PRINT LEN(t$); " "; MM.ERRMSG$
ON ERROR SKIP
MID$(t$, LEN(t$)) = "xy"
PRINT LEN(t$); " "; MM.ERRMSG$
DIM big%(2100000)
ON ERROR SKIP
LONGSTRING RESIZE big%(), 16777217
PRINT LLEN(big%()); " "; MM.ERRMSG$
LONGSTRING RESIZE big%(), 16777216
PRINT LLEN(big%())
ON ERROR SKIP
LONGSTRING APPEND big%(), "z"
PRINT LLEN(big%()); " "; MM.ERRMSG$
ON ERROR SKIP
LONGSTRING CONCAT big%(), big%()
PRINT LLEN(big%()); " "; MM.ERRMSG$
s$ = ""
t$ = ""
LONGSTRING CLEAR big%()
s$ = "x" + SPACE$(16777215)
PRINT LEN(s$)
