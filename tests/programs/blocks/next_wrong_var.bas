FOR i = 1 TO 2
  PRINT i
  NEXT q
