' Functions of one number in sums, with integer and float arguments, and
' an argument outside the function's domain stopping the loop.
s = 0
FOR i% = 1 TO 5
  s = s + SIN(i% / 10) + SQR(i%) + EXP(-i% / 5) + ABS(-i%) + INT(i% / 2) + INT(-2.5 + i%)
  PRINT s; SGN(i% - 3); FIX(-i% / 2); ABS(i% - 3.5)
NEXT
FOR i = 1 TO 3
  y = SQR(2 - i) + 1
  PRINT y
NEXT
