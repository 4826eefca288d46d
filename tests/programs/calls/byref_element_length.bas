' A string parameter that stands for an element of an array DIMmed with
' LENGTH takes no longer a string than the element does.
DIM a$(2) LENGTH 5, g$(1, 1) LENGTH 3
SUB Put(s$, v$)
  s$ = v$
END SUB
SUB Grow(s$)
  s$ = s$ + "xyz"
END SUB
SUB PassOn(s$)
  Put s$, "0123456789"
END SUB
FUNCTION Fill$(s$)
  s$ = "abcdefgh"
  Fill$ = "filled"
END FUNCTION
SUB Try(what$)
  PRINT what$; ": "; LEN(a$(1)); " "; a$(1); " "; g$(1, 0); " "; b$; " | "; MM.ERRMSG$
END SUB
b$ = ""
ON ERROR IGNORE
Put a$(1), "abcde" : Try "fits"
ON ERROR CLEAR : ON ERROR IGNORE
Put a$(1), "0123456789" : Try "too long"
ON ERROR CLEAR : ON ERROR IGNORE
Grow a$(1) : Try "appended"
ON ERROR CLEAR : ON ERROR IGNORE
PassOn a$(1) : Try "passed on"
ON ERROR CLEAR : ON ERROR IGNORE
Put g$(1, 0), "abcd" : Try "two dimensions"
ON ERROR CLEAR : ON ERROR IGNORE
r$ = Fill$(a$(1)) : Try "function"
' the same SUB with a plain variable: no LENGTH but the usual one
ON ERROR CLEAR
ON ERROR ABORT
Put b$, "0123456789" : Try "variable"
Put a$(2), "12345" : PRINT a$(2)
