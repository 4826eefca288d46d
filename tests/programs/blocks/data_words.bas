' Unquoted words in DATA read into strings are their own text, also when they
' name a variable or a function.
DATA rope, The Den, red, hue, count, pi
hue = 7
READ a$, b$, c$, d$, e$, f$
PRINT a$; "|"; b$; "|"; c$; "|"; d$; "|"; e$; "|"; f$
RESTORE
READ n
PRINT n
