' MM.CMDLINE$ is a constant a program may remove with ERASE: it reads as an
' empty string from then on, and a second ERASE finds nothing.
ERASE MM.CMDLINE$
PRINT "["; MM.CMDLINE$; "]"
q$ = CHR$(34)
OPEN "second.bas" FOR OUTPUT AS #1
PRINT #1, "DIM keep(2) : keep(1) = 7"
PRINT #1, "PRINT " + q$ + "[" + q$ + "; MM.CMDLINE$; " + q$ + "]" + q$
PRINT #1, "ERASE keep(), MM.CMDLINE$"
PRINT #1, "PRINT " + q$ + "[" + q$ + "; MM.CMDLINE$; " + q$ + "]" + q$
PRINT #1, "ERASE mm.cmdline$"
CLOSE #1
RUN "second.bas", "some words"
