' LINE with a closing bracket too many in its second argument draws as the
' boards draw it.
x = 2 : y = 3
LINE (x - 1) * 8, (y - 1) * 8), 30, 40
PRINT PIXEL(8, 16) <> 0; PIXEL(30, 40) <> 0
