SUB SetIt(a)
  a = 9
END SUB
SetIt never
PRINT never
