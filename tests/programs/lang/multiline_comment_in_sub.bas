' A multi-line comment inside a SUB or FUNCTION is refused at its line.
PRINT "must not run"
FUNCTION twice(x)
  /* the boards do not allow this
  */
  twice = 2 * x
END FUNCTION
