' PRINT #0 prints to the console; any other closed number is still an error.
PRINT #0, "to the console"; 1 + 2
PRINT #0, "same line ";
PRINT #0
n = 0
PRINT #n, "by a variable"
PRINT #0
ON ERROR SKIP
PRINT #3, "x"
PRINT MM.ERRMSG$
ON ERROR SKIP
PRINT #11, "x"
PRINT MM.ERRMSG$
