x = 0 : y = 0
FOR i = 1 TO 1000000
  x = x + i * 2
  y = y + x / i
NEXT i
c% = INT(y / 1000)
PRINT c%
