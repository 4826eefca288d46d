' A FUNCTION's statements run under ON ERROR: SKIP and IGNORE act inside it,
' it returns its value and the statement that called it completes.
FUNCTION Safe(d)
  ON ERROR SKIP 1
  Safe = 10 / d
  IF MM.ERRNO THEN Safe = -1
END FUNCTION
FUNCTION FileExists(f$)
  ON ERROR IGNORE
  OPEN f$ FOR INPUT AS #1
  IF MM.ERRNO = 0 THEN CLOSE #1 : FileExists = 1
  ON ERROR ABORT
END FUNCTION
FUNCTION Outer(d)
  Outer = Safe(d) * 2
END FUNCTION
x = Safe(0)
PRINT "x ="; x
PRINT "y ="; Safe(2)
IF FileExists("nothing.txt") = 0 THEN PRINT "no file"
PRINT "outer"; Outer(0); Outer(5)
ON ERROR SKIP 1
z = 1 / 0
PRINT "errno"; MM.ERRNO > 0
PRINT "now an error stops the run"
w = 1 / 0
PRINT "not reached"
