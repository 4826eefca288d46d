total = 0
FOR len = 1 TO 3
  total = total + len
NEXT
PRINT total
