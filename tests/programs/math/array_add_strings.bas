' ARRAY ADD and MATH ADD append the string to every element of a string
' array; the result may go to the same array or another of the same size.
DIM s$(2) = ("a", "b", "")
ARRAY ADD s$(), "!", s$()
PRINT s$(0); "|"; s$(1); "|"; s$(2)
DIM t$(1, 1)
DIM u$(3)
MATH ADD u$(), "x" + "y", t$()
PRINT t$(0, 0); t$(1, 1)
DIM n(2)
ON ERROR SKIP
ARRAY ADD s$(), "!", n()
PRINT MM.ERRMSG$
ON ERROR SKIP
ARRAY ADD s$(), 5, s$()
PRINT MM.ERRMSG$
DIM w$(1) = (STRING$(250, "w"), "w")
ON ERROR SKIP
ARRAY ADD w$(), "123456", w$()
PRINT MM.ERRMSG$; LEN(w$(0))
' Arrays of more than two dimensions: every element, each at its own place.
DIM c$(1, 1, 1)
c$(1, 0, 1) = "c"
MATH ADD c$(), "+", c$()
PRINT c$(0, 0, 0); c$(1, 0, 1); c$(1, 1, 1)
