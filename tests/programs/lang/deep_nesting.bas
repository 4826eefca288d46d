' Nesting limits: brackets and EVAL stop with an error of their own
s$ = "(((((((((((((((((((((((((((((((((((((((((((((((((1)))))))))))))))))))))))))))))))))))))))))))))))))"
PRINT EVAL(s$)
t$ = "EVAL(t$)"
ON ERROR SKIP
PRINT EVAL(t$)
PRINT RIGHT$(MM.ERRMSG$, 22)
