' BYVAL: the routine changes its own copy only. BYREF: the argument must be
' a variable, an element or an array of the parameter's type, and stands for
' it; without either word a variable is passed by reference as before.
a = 1 : b = 2 : c% = 3 : s$ = "x"
DIM n(2), t$(1)
Change a, b, c%, s$
PRINT a; b; c%; " "; s$
n(1) = 5
Change n(1), n(2), c%, t$(1)
PRINT n(1); n(2); c%; " "; t$(1)
PRINT Bump(a); a; Bump(n(1)); n(1)
Fill n()
PRINT n(0); n(1); n(2)
Keep byval, 4
PRINT byval
Bare a, b
PRINT a; b
' A value, a constant or a variable of another type is refused for BYREF.
CONST k% = 7
ON ERROR SKIP
Change 1, b, c% + 1, s$
PRINT MM.ERRMSG$
ON ERROR SKIP
Change 1, b, c%, s$ + "y"
PRINT MM.ERRMSG$
ON ERROR SKIP
Change 1, b, a, s$
PRINT MM.ERRMSG$
ON ERROR SKIP
Change 1, b, k, s$
PRINT MM.ERRMSG$
ON ERROR SKIP
Change 1, b, c%
PRINT MM.ERRMSG$
DIM INTEGER m(2)
ON ERROR SKIP
Fill m()
PRINT MM.ERRMSG$
PRINT a; b; c%; " "; s$

SUB Change(BYVAL x, y, BYREF z%, BYREF w$)
  x = x * 10 : y = y * 10 : z% = z% * 10 : w$ = w$ + "!"
END SUB

FUNCTION Bump(BYVAL v)
  v = v + 100
  Bump = v
END FUNCTION

SUB Fill(BYREF arr())
  arr(0) = 9 : arr(2) = 8
END SUB

SUB Keep(byval, BYVAL q AS INTEGER)
  byval = byval + q : q = 0
END SUB

SUB Bare BYVAL p, BYREF r
  p = 0 : r = r + 1
END SUB
