' A comma in PRINT sends the tab character, CHR$(9): a file and a COM port
' get the byte, and the console moves its cursor to the next column that is
' a multiple of 8 (POS and MM.HPOS count from there).
PRINT 1, "a"; POS; MM.HPOS
PRINT "1234567", POS
PRINT "12345678", POS
PRINT "x",, POS
PRINT "pending",
PRINT POS
PRINT "abc" + CHR$(9) + "d"; POS
' The tab is a column move, not blanks written: from the start of the
' line it passes over what stands there.
PRINT "abcdefghij" + CHR$(13) + CHR$(9); POS
OPEN "t.txt" FOR OUTPUT AS #1
PRINT #1, 1, "a", -2.5
PRINT #1, "x",
CLOSE #1
OPEN "t.txt" FOR INPUT AS #1
LINE INPUT #1, l$
PRINT LEN(l$); INSTR(l$, CHR$(9)); INSTR(5, l$, CHR$(9)); LOF(#1)
CLOSE #1
SETPIN GP1, GP0, COM1
OPEN "COM1:" AS #2
PRINT #2, "a", "b"
CLOSE #2
' Other console text keeps its tab bytes too.
DIM s%(4)
LONGSTRING APPEND s%(), "q" + CHR$(9) + "r"
LONGSTRING PRINT s%()
