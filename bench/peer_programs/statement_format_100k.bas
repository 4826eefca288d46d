' A bank statement: each transaction's amount, the running balance and the
' day's interest formatted into fixed columns with STR$(x, m, d), as a
' report would print them; the lines are checked instead of printed.
bal = 1000 : sum% = 0 : seed% = 3
FOR t% = 1 TO 100000
  seed% = (seed% * 75 + 74) MOD 65537
  amt = (seed% MOD 20000 - 9000) / 100
  bal = bal + amt
  interest = bal * 0.0004
  line$ = STR$(t%, 6) + STR$(amt, 4, 2) + STR$(bal, 8, 2) + STR$(interest, 4, 3)
  sum% = sum% + LEN(line$) + ASC(RIGHT$(line$, 1)) + ASC(MID$(line$, 14, 1))
NEXT t%
PRINT sum% + INT(bal)
