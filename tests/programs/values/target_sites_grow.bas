' A target whose index calls a FUNCTION that assigns in statements met for
' the first time; and single-line IFs that assign in both parts, in turn.
DIM a(5)
a(f(1)) = 5
PRINT a(2)
a% = 0 : b% = 0
FOR i% = 1 TO 6
  IF i% MOD 2 = 0 THEN a% = a% + i% ELSE b% = b% + i%
NEXT i%
PRINT a%; b%
FOR i% = 1 TO 4
  IF i% > 2 THEN a(i%) = i% * 10 ELSE a(i% + 2) = -i%
NEXT i%
PRINT a(1); a(2); a(3); a(4)
FUNCTION f(x)
  y = 2
  z = y * x
  f = z
END FUNCTION
