' No way of building text passes its limit, 255 characters for a string and
' 16777216 for a long string; each stops with an error.
s$ = "ab"
DO WHILE LEN(s$) < 128 : s$ = s$ + s$ : LOOP
s$ = s$ + LEFT$(s$, 127)
ON ERROR SKIP
s$ = s$ + s$
PRINT LEN(s$); " "; MM.ERRMSG$
t$ = s$
ON ERROR SKIP
INC t$, "x"
PRINT LEN(t$); " "; MM.ERRMSG$
MID$(t$, LEN(t$)) = "xy"
PRINT LEN(t$)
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
s$ = "x" + SPACE$(254)
PRINT LEN(s$)
