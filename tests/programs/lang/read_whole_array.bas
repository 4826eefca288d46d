' READ arr() reads as many items as the array holds, first index fastest,
' beside plain variables in the same list.
DIM a(3), m%(1, 2), s$(2)
READ a(), n
PRINT a(0); a(1); a(2); a(3); n
READ m%()
FOR j = 0 TO 2 : FOR i = 0 TO 1 : PRINT m%(i, j); : NEXT : NEXT : PRINT
READ s$()
PRINT s$(0); "|"; s$(1); "|"; s$(2)
ON ERROR SKIP
READ nothere()
PRINT MM.ERRMSG$
RESTORE
READ a(), a()
PRINT a(0); a(3)
READ s$(), s$()
PRINT s$(0); "|"; s$(2)
' Fewer items left than the array holds.
READ a()
DATA 1, 2, 3, 4, 5
DATA 10, 11, 12, 13, 14, 15
DATA "x,y", red, 7
