' The run ends where the answers run out, inside the FUNCTION as elsewhere.
FUNCTION Twice()
  INPUT "Number"; n
  Twice = n * 2
END FUNCTION
x = Twice() + Twice()
PRINT "unreached"; x
