' Arrays of three to six dimensions: elements, DIM with values, BOUND,
' MATH and ARRAY on the whole array, passing to routines, REDIM, ERASE,
' LIST VARIABLES, VAR SAVE, VARADDR, and the statements that take one or
' two dimensions only refusing clearly.
DIM a(2, 2, 2)
FOR i = 0 TO 2
  FOR j = 0 TO 2
    FOR k = 0 TO 2
      a(i, j, k) = i * 100 + j * 10 + k
    NEXT k
  NEXT j
NEXT i
PRINT a(1, 2, 0); a(2, 0, 1); a(0, 0, 0); a(2, 2, 2)
PRINT BOUND(a(), 1); BOUND(a(), 2); BOUND(a(), 3)
PRINT MATH(SUM a())
DIM b%(1, 1, 1, 1, 1, 1)
b%(1, 0, 1, 0, 1, 0) = 7
b%(0, 1, 0, 1, 0, 1) = 5
PRINT b%(1, 0, 1, 0, 1, 0); b%(0, 0, 0, 0, 0, 0); BOUND(b%(), 6)
DIM c$(1, 1, 1) = ("a", "b", "c", "d", "e", "f", "g", "h")
PRINT c$(0, 0, 0); c$(1, 0, 0); c$(0, 1, 0); c$(0, 0, 1); c$(1, 1, 1)
MATH V_PRINT c$()
SUB show(x())
  PRINT "in sub:"; x(1, 1, 1); BOUND(x(), 3)
  x(0, 1, 2) = -5
END SUB
show a()
PRINT a(0, 1, 2)
FUNCTION total(x%())
  total = MATH(SUM x%())
END FUNCTION
PRINT total(b%())
MATH SCALE a(), 2, a()
PRINT a(2, 2, 2); a(1, 0, 2)
ARRAY SET "z", c$()
PRINT c$(1, 0, 1)
REDIM PRESERVE a(2, 2, 3)
PRINT a(2, 2, 2); a(2, 2, 3); BOUND(a(), 3)
DIM q!(1, 2, 3)
q!(1, 2, 3) = 1.5
LIST VARIABLES
ON ERROR SKIP
REDIM PRESERVE a(3, 2, 3)
PRINT MM.ERRMSG$
ON ERROR SKIP
PRINT a(1, 1)
PRINT MM.ERRMSG$
ON ERROR SKIP
PRINT a(3, 0, 0)
PRINT MM.ERRMSG$
ON ERROR SKIP
DIM d(1, 1, 1, 1, 1, 1, 1)
PRINT MM.ERRMSG$
ON ERROR SKIP
SORT a()
PRINT MM.ERRMSG$
ON ERROR SKIP
MATH M_PRINT a()
PRINT MM.ERRMSG$
ON ERROR SKIP
LONGSTRING APPEND b%(), "x"
PRINT MM.ERRMSG$
ERASE a
DIM a(1, 1, 1)
PRINT a(1, 1, 1)
DIM m%(1, 2, 3)
m%(1, 2, 3) = 42 : m%(0, 1, 2) = 7
VAR SAVE m%()
ERASE m%
VAR RESTORE
PRINT m%(1, 2, 3); m%(0, 1, 2); BOUND(m%(), 3)
PRINT PEEK(VARADDR m%(1, 0, 0)) - PEEK(VARADDR m%()); PEEK(VARADDR m%(0, 0, 1)) - PEEK(VARADDR m%())
