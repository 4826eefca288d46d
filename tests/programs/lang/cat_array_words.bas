' CAT appends to a string variable or element; ARRAY SET, ADD, SLICE and
' INSERT are MATH's statements under the board's other name.
s$ = "ab" : CAT s$, "cd" : CAT s$, STR$(5) : PRINT s$
DIM w$(2) = ("x", "y", "z") : CAT w$(1), "+" + w$(2) : PRINT w$(0); w$(1); w$(2)
CAT fresh$, "new" : PRINT fresh$
DIM a(2, 1), b(2, 1), r(2), c(1)
ARRAY SET 3, a() : MATH SET 3, b() : PRINT a(0, 0); a(2, 1); b(2, 1)
ARRAY ADD a(), 2, b() : PRINT b(0, 0); b(2, 1)
a(1, 0) = 7 : ARRAY SLICE a(), , 0, r() : PRINT r(0); r(1); r(2)
c(0) = 8 : c(1) = 9 : ARRAY INSERT a(), 2, , c() : PRINT a(2, 0); a(2, 1)
b$ = "b" : e$ = "" : long$ = STRING$(255, "a")
DO
  READ c$
  IF c$ = "" THEN EXIT DO
  ON ERROR CLEAR : ON ERROR SKIP
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
LOOP
PRINT LEN(long$); " "; s$
DATA "CAT long$, b$", "CAT long$, e$", "CAT n, s$", "CAT s$, 5", "CAT s$"
DATA "ARRAY SLICE a(), 0, 0, r()", "MATH SLICE a(), 0, 0, r()", "ARRAY ADD a(), 1"
DATA "MATH ADD a(), 1", "ARRAY SLICE r(), 0, , c()", "ARRAY COPY a(), b()", "ARRAY"
DATA ""
