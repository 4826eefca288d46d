SUB Show(n)
  PRINT "show"; n
END SUB
d$ = "Show"
CALL Show 1
CALL d$, 5
