' A recursive descent evaluator: arithmetic held as strings, with + - * /
' and brackets, worked out by three FUNCTIONs that call each other, each
' with LOCAL variables, reading the text with MID$.
DIM e$(5)
e$(0) = "1+2*3-4"
e$(1) = "(7+3)*(2+8)/5"
e$(2) = "2*(3+(4-1)*2)-7"
e$(3) = "((12+8)/4+3)*6-9"
e$(4) = "100-(3*(4+5)-6)/3"
e$(5) = "8/(4-2)+(9-3)*(2+2)+17*(1+1)"
total = 0
FOR i% = 1 TO 30000
  p% = 1 : s$ = e$(i% MOD 6)
  total = total + Expr()
NEXT i%
PRINT INT(total)

FUNCTION Expr()
  LOCAL v, more%
  v = Term() : more% = 1
  DO WHILE more% AND p% <= LEN(s$)
    c$ = MID$(s$, p%, 1)
    IF c$ = "+" THEN
      p% = p% + 1 : v = v + Term()
    ELSEIF c$ = "-" THEN
      p% = p% + 1 : v = v - Term()
    ELSE
      more% = 0
    ENDIF
  LOOP
  Expr = v
END FUNCTION

FUNCTION Term()
  LOCAL v, more%
  v = Factor() : more% = 1
  DO WHILE more% AND p% <= LEN(s$)
    c$ = MID$(s$, p%, 1)
    IF c$ = "*" THEN
      p% = p% + 1 : v = v * Factor()
    ELSEIF c$ = "/" THEN
      p% = p% + 1 : v = v / Factor()
    ELSE
      more% = 0
    ENDIF
  LOOP
  Term = v
END FUNCTION

FUNCTION Factor()
  LOCAL v
  IF MID$(s$, p%, 1) = "(" THEN
    p% = p% + 1 : v = Expr() : p% = p% + 1
  ELSE
    DO WHILE p% <= LEN(s$) AND INSTR("0123456789", MID$(s$, p%, 1)) > 0
      v = v * 10 + ASC(MID$(s$, p%, 1)) - 48 : p% = p% + 1
    LOOP
  ENDIF
  Factor = v
END FUNCTION
