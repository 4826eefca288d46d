' An element stored to from the same place again and again, also when the
' value's FUNCTION changes the array on the way.
DIM a(5)
FOR i = 0 TO 5
  a(i) = i * i
NEXT i
FOR i = 0 TO 5 : PRINT a(i); : NEXT i
PRINT
FOR i = 1 TO 2
  a(i) = grow(i)
NEXT i
PRINT a(1); a(2); a(8)
DIM m%(2, 2)
FOR r = 0 TO 2 : FOR c = 0 TO 2 : m%(r, c) = r * 10 + c : NEXT c : NEXT r
PRINT m%(2, 1); m%(1, 2)
FOR i = 0 TO 6
  a(i) = 1
NEXT i
FUNCTION grow(n)
  REDIM PRESERVE a(10)
  grow = n + 100
END FUNCTION
