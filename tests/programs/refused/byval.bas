PRINT "runs"
PRINT f(1, 2)
FUNCTION f(a, byval b AS INTEGER)
  f = a + b
END FUNCTION
