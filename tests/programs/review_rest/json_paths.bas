' JSON$ on texts cut short: a string or array that never closes runs to
' the end of the text; blanks around tokens and an index without digits.
DIM j%(100)
q$ = CHR$(34)
LONGSTRING APPEND j%(), "{ " + q$ + "s" + q$ + " : " + q$ + "cut\tshort"
PRINT "[" JSON$(j%(), "s") "]"
LONGSTRING CLEAR j%()
LONGSTRING APPEND j%(), " [ 7 , [1, {" + q$ + "k" + q$ + ": [2, 3"
PRINT "[" JSON$(j%(), "[1]") "]"
PRINT "[" JSON$(j%(), "[x]") "]"
PRINT "[" JSON$(j%(), "[1][1].k") "]"
PRINT "[" JSON$(j%(), "[1][1].k[1]") "]"
PRINT "[" JSON$(j%(), "[1][1].k[2]") "]"
