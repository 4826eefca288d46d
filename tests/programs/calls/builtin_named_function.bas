' A FUNCTION named like a built-in function is refused at its definition:
' an expression would call the built-in and never reach it.
PRINT "must not run"
PRINT len("ab")
FUNCTION len(s$)
  len = 99
END FUNCTION
