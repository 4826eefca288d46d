' A loop on an element met again: its NEXT names it with the indexes as
' written there, found again each pass (swapped, float, an expression, a
' name spelt another way), and one FOR entered again at other elements
DIM g%(3, 3), f(4), s$(2)
FOR r% = 1 TO 2
  i% = r% : j% = 3 - r%
  FOR g%(i%, j%) = 1 TO 2 : PRINT g%(i%, j%); : NEXT g%(i%, j%)
  x = r% + 0.4
  FOR f(x) = 1 TO 2 : PRINT f(x); : NEXT f(r%)
  FOR f(r% + 1) = 1 TO 2 : PRINT f(r% + 1); : NEXT f(x + 0.6)
  PRINT
NEXT r%
' the NEXT names the swapped element (refused), or the name with its suffix
ON ERROR IGNORE
FOR g%(1, 2) = 1 TO 2 : NEXT g%(2, 1)
PRINT MM.ERRMSG$; g%(1, 2)
ON ERROR CLEAR : ON ERROR IGNORE
FOR f(1) = 1 TO 2 : NEXT f!(1)
PRINT MM.ERRMSG$; f(1)
' one FOR entered again at an element of each row, its key made anew
FOR k% = 0 TO 3
  FOR g%(k%, k% MOD 2) = 1 TO k% : NEXT
  PRINT g%(k%, k% MOD 2);
NEXT k%
PRINT
ON ERROR ABORT
' two FORs closed by one NEXT, each entered again
FOR r% = 1 TO 2
  FOR f(1) = 1 TO 2 : FOR f(2) = 1 TO 2 : PRINT f(1) * 10 + f(2); : NEXT f(2), f(1)
  PRINT
NEXT r%
