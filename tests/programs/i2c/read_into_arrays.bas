' I2C READ into whole arrays of every kind: floats, integers, two
' dimensions in their flat order, strings, a SUB's LOCAL array; the elements
' past the bytes keep their values, and a short array is refused.
SETPIN GP0, GP1, I2C : I2C OPEN 100, 1000
I2C WRITE &H68, 0, 8, 0, &H00, &H30, &H12, 1, &H24, &H06, &H30
DIM f(9), n%(9), g(1, 2), s$(5), sm%(1)
f(8) = 2.5 : n%(9) = -1
I2C WRITE &H68, 0, 1, 0
I2C READ &H68, 0, 7, f() : FOR k = 0 TO 9 : PRINT f(k); : NEXT : PRINT
I2C WRITE &H68, 0, 1, 0
I2C READ &H68, 0, 7, n%() : FOR k = 0 TO 9 : PRINT n%(k); : NEXT : PRINT
I2C WRITE &H68, 0, 1, 0
I2C READ &H68, 0, 5, g() : FOR k = 0 TO 1 : FOR j = 0 TO 2 : PRINT g(k, j); : NEXT : NEXT : PRINT
I2C WRITE &H68, 0, 1, 0
I2C READ &H68, 0, 3, s$() : PRINT ASC(s$(0)); ASC(s$(1)); ASC(s$(2))
Sub t
  LOCAL q%(4)
  I2C WRITE &H68, 0, 1, 0
  I2C READ &H68, 0, 4, q%() : PRINT q%(0); q%(1); q%(2); q%(3); q%(4)
End Sub
t
I2C WRITE &H68, 0, 1, 0
ON ERROR SKIP : I2C READ &H68, 0, 3, sm%() : PRINT MM.ERRMSG$
