s = 0
FOR i = 1 TO 1000000
  s = s + SIN(i / 1000) + SQR(i) + EXP(-i / 100000)
NEXT i
c% = INT(s / 10)
PRINT c%
