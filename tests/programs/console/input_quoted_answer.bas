' A quoted field of an INPUT answer is one value, commas included, taken
' without its quotes, as INPUT # takes one; LINE INPUT takes the line as it is.
INPUT "three", a, b$, c%
PRINT a; " ["; b$; "]"; c%
INPUT d$, e$
PRINT "["; d$; "] ["; e$; "]"
LINE INPUT f$
PRINT f$
