' Inside a FUNCTION its name without brackets reads the value assigned so
' far; with brackets it is a call.
FUNCTION Cmp$(t)
  Cmp$ = "<" + STR$(t) + ">"
  PRINT "result "; Cmp$
  Cmp$ = Cmp$ + "!"
END FUNCTION
FUNCTION Fact(n)
  IF n <= 1 THEN
    Fact = 1
  ELSE
    Fact = n * Fact(n - 1)
  END IF
  PRINT "fact so far"; Fact
END FUNCTION
FUNCTION Count%
  Count% = 7
  Count% = Count% + 1
END FUNCTION
FUNCTION Twice
  Twice = Count% * 2
END FUNCTION
PRINT Cmp$(5)
PRINT Fact(3)
PRINT Count%; Twice
