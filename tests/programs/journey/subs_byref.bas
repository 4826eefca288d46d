' routines and by-reference arguments
DIM total = 0
SUB AddTo(acc, amount)
  acc = acc + amount
END SUB
SUB Swap(a$, b$)
  LOCAL t$
  t$ = a$ : a$ = b$ : b$ = t$
END SUB
FUNCTION Avg(v(), n) AS FLOAT
  LOCAL i, s
  FOR i = 1 TO n : s = s + v(i) : NEXT
  Avg = s / n
END FUNCTION
FUNCTION Fact(n) AS INTEGER
  IF n <= 1 THEN
    Fact = 1
  ELSE
    Fact = n * Fact(n - 1)
  ENDIF
END FUNCTION
SUB Fill(p(), k)
  LOCAL i
  FOR i = 1 TO 3 : p(i) = i * k : NEXT
END SUB
FUNCTION Greet$(who$)
  Greet$ = "Hi " + who$
END FUNCTION
AddTo total, 5
AddTo total, 2.5
PRINT total
AddTo total + 0, 100
PRINT total
AddTo(total, 1)
PRINT total
x$ = "left" : y$ = "right"
Swap x$, y$
PRINT x$; " "; y$
DIM d(3)
Fill d(), 4
PRINT d(1); d(2); d(3)
PRINT Avg(d(), 3)
PRINT Fact(10), Fact(1)
PRINT Greet$("Pico")
PRINT CALL("fact", 5)
Fact 3
AddTo total, 1, 2
