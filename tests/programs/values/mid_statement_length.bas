' MID$( ) = never changes the length of the string: the new text is cut to
' the count given, and to what is left of the string from the start on.
a$ = "Hello THERE"
MID$(a$, 1, 2) = "xyz" : PRINT a$; LEN(a$)
MID$(a$, 3) = "12" : PRINT a$; LEN(a$)
MID$(a$, 10) = "abcdef" : PRINT a$; LEN(a$)
MID$(a$, 5, 10) = "-" : PRINT a$; LEN(a$)
MID$(a$, 12) = "zz" : PRINT a$; LEN(a$)
b$ = "" : MID$(b$, 1) = "q" : PRINT "<" + b$ + ">"
MID$(a$, 13) = "x"
