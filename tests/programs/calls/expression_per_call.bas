' Nesting is counted per expression: 50 nested calls, each with its own
' expression as deep as a line of the board's 255 characters allows, run
' (on a stack made for them) though together they nest far past the limit.
FUNCTION R(n)
  IF n = 0 THEN R = 0 : EXIT FUNCTION
  R = ((((((((R(n - 1))))))))) + 1
END FUNCTION
FUNCTION D(n)
  IF n = 0 THEN D = 0 : EXIT FUNCTION
  D = ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((D(n - 1))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))))) + 1
END FUNCTION
PRINT R(49)
PRINT D(49)
