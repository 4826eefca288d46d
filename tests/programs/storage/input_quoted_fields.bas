' INPUT # reads a quoted field as one value, commas and all, without its
' quotes: what PRINT # wrote comes back as it was.
q$ = CHR$(34)
OPEN "quoted.txt" FOR OUTPUT AS #1
PRINT #1, q$ + "hello, world" + q$ + ",42"
PRINT #1, "  " + q$ + "a,b" + q$ + " , plain , " + q$ + "" + q$ + ", 7"
PRINT #1, q$ + "open, ended"
CLOSE #1
OPEN "quoted.txt" FOR INPUT AS #1
INPUT #1, a$, n
PRINT "<" + a$ + ">"; n
INPUT #1, a$, b$, c$, m
PRINT "<" + a$ + "> <" + b$ + "> <" + c$ + ">"; m
INPUT #1, a$, b$
PRINT "<" + a$ + "> <" + b$ + ">"
CLOSE #1
