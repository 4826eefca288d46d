' A name that is not UTF-8 is listed with its own bytes: names that differ
' only there stay apart, and the name listed reaches that very file. A
' control character in a name is listed as <XX>, so FILES never moves the
' console's cursor, and that name too reaches its file.
OPEN "bad<FF>.txt" FOR OUTPUT AS #1 : PRINT #1, "ff" : CLOSE #1
OPEN "bad<FE>.txt" FOR OUTPUT AS #1 : PRINT #1, "fe" : CLOSE #1
OPEN "cr<0D>name.txt" FOR OUTPUT AS #1 : CLOSE #1
OPEN "esc<1B>[2J.txt" FOR OUTPUT AS #1 : CLOSE #1
FILES
a$ = DIR$("bad*")
b$ = DIR$()
PRINT a$
PRINT b$
OPEN b$ FOR INPUT AS #1 : LINE INPUT #1, l$ : CLOSE #1 : PRINT l$
KILL a$
FILES "bad*"
ON ERROR SKIP
OPEN "no<2F>slash" FOR OUTPUT AS #1
PRINT MM.ERRMSG$
