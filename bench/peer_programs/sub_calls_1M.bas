t = 0
FOR i = 1 TO 1000000
  addto i, 7
NEXT i
c% = t
PRINT c%
SUB addto(a, b)
  t = t + a MOD b
END SUB
