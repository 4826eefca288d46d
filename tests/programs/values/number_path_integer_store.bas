' A float worked out on the number path stored into an integer variable or
' element: rounded halves away from zero, and a float no integer holds
' stopping the run as the plain store does. Each line runs more than once.
DIM a%(3)
FOR i% = 1 TO 2
  FOR k% = 0 TO 9
    x = -2.5 + k% * 0.5
    z% = x * 3 : a%(k% MOD 4) = x / 2 : y% = x + 0.49999999999999994
    PRINT x; z%; a%(k% MOD 4); y%;
  NEXT
  PRINT
  z% = 1E15 * 9.2 + 0.5 : a%(1) = (0 - 2 ^ 62) * 1.5 : PRINT z%; a%(1)
NEXT
big = 1E18
FOR i% = 1 TO 20
  z% = big * i% : PRINT z%;
NEXT
