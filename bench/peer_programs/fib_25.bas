c% = fib(25)
PRINT c%
FUNCTION fib(n%) AS INTEGER
  IF n% < 2 THEN fib = n% ELSE fib = fib(n% - 1) + fib(n% - 2)
END FUNCTION
