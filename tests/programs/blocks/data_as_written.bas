' A DATA item is read as it is written: a word is its own text whatever
' variable or FUNCTION has its name, and a number read into a string is its
' text without PRINT's leading space. A numeric target still evaluates.
X = 5 : Mar = 3
READ a$
PRINT "["; a$; "]"
DATA X
DATA 7, -2.50, &HFF, 1E3, Mar, Tue, "quoted", 3 + 4, "a" + "b"
READ b$, c$, d$, e$, f$, g$, h$, i$, j$
PRINT b$; "|"; c$; "|"; d$; "|"; e$; "|"; f$; "|"; g$; "|"; h$; "|"; i$; "|"; j$
RESTORE
READ n, m
PRINT n; m
FUNCTION Tue()
  Tue = 2
END FUNCTION
