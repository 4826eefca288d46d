' SAVE, SAVE IMAGE and SAVE DATA refuse a file the program has open, for
' writing or reading, as OPEN, KILL, RENAME and COPY do: they would put a
' new file in its place, and what was written to it, and is written after,
' would be lost. Once the file is closed they replace it.
SUB try(what$)
  PRINT what$; ": "; MM.ERRMSG$
END SUB
DIM a%(3) = (1, 2, 3, 4)
OPEN "t1.bas" FOR OUTPUT AS #1
PRINT #1, "KEEP1"
ON ERROR SKIP : SAVE "t1.bas"
try "SAVE"
ON ERROR SKIP : SAVE "./t1"
try "SAVE without .bas"
ON ERROR SKIP : SAVE DATA "t1.bas", PEEK(VARADDR a%()), 32
try "SAVE DATA"
ON ERROR SKIP : SAVE IMAGE "t1.bas", 0, 0, 4, 4
try "SAVE IMAGE"
PRINT #1, "KEEP2"
CLOSE #1
OPEN "t1.bas" FOR INPUT AS #1
ON ERROR SKIP : SAVE DATA "A:/t1.bas", PEEK(VARADDR a%()), 32
try "SAVE DATA while read"
LINE INPUT #1, a$ : LINE INPUT #1, b$
CLOSE #1
PRINT a$; " "; b$
SAVE DATA "t1.bas", PEEK(VARADDR a%()), 32
OPEN "t1.bas" FOR INPUT AS #1 : PRINT "after CLOSE:"; LOF(#1) : CLOSE #1
