x = 1
x = g()
PRINT x
DIM a(3)
a(2) = 7
a(1) = h()
PRINT "not reached"
FUNCTION g()
  ERASE x
  g = 5
END FUNCTION
FUNCTION h()
  ERASE a
  h = 1
END FUNCTION
