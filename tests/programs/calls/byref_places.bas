' Arguments bound by reference go back to the caller's variables, also when
' the routine frees or makes variables on the way.
a = 1 : b = 2
FOR k = 1 TO 2
  swapper a, b
  PRINT a; b
NEXT k
c% = 5
twice c%, c%
PRINT c%
DIM arr(3)
arr(2) = 4
setel arr(2)
PRINT arr(2)
x = 3
killer x
PRINT "x after ERASE:"; x
y = 3
maker y
PRINT "y"; y; z1; z2
SUB swapper(p, q)
  LOCAL t
  t = p : p = q : q = t
END SUB
SUB twice(m%, n%)
  m% = m% * 2
  n% = n% + 1
END SUB
SUB setel(e)
  e = e * 10
END SUB
SUB killer(v)
  v = 99
  ERASE x
END SUB
SUB maker(v)
  v = 42
  z1 = 1 : z2 = 2
END SUB
