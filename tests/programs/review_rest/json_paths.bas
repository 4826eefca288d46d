' JSON$ paths: escapes, indexes first, whole values, the 255 cut and texts cut short.
DIM j%(100)
q$ = CHR$(34)
t$ = "[ {" + q$ + "name" + q$ + " : " + q$ + "a\" + q$ + "b\u0041\\\/" + q$ + " , " + q$ + "n" + q$ + ": -1.5e3 } , { " + q$ + "k\u0061" + q$ + ":true, " + q$ + "arr" + q$ + ":[ [1,2] , {" + q$ + "x" + q$ + ":null} ] } ]"
LONGSTRING APPEND j%(), t$
PRINT "[" JSON$(j%(), "[0].name") "]"
PRINT "[" JSON$(j%(), "[0].n") "]"
PRINT "[" JSON$(j%(), "[1].ka") "]"
PRINT "[" JSON$(j%(), "[1].arr[0]") "]"
PRINT "[" JSON$(j%(), "[1].arr[1].x") "]"
PRINT "[" JSON$(j%(), "[1].arr[2]") "]"
PRINT "[" JSON$(j%(), "[2]") "]"
PRINT "[" JSON$(j%(), "") "]" 
PRINT "[" JSON$(j%(), "[1]arr[0]") "]"
PRINT "[" JSON$(j%(), "name") "]"
PRINT "[" JSON$(j%(), "[x]") "]"
PRINT "[" JSON$(j%(), "[1") "]"
LONGSTRING CLEAR j%()
LONGSTRING APPEND j%(), "{" + q$ + "s" + q$ + ":" + q$ + STRING$(300, "z") + q$ + "}"
PRINT LEN(JSON$(j%(), "s")), LEN(JSON$(j%(), ""))
LONGSTRING CLEAR j%()
LONGSTRING APPEND j%(), "{" + q$ + "s" + q$ + ":" + q$ + "unterminated"
PRINT "[" JSON$(j%(), "s") "]"
