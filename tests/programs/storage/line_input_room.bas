' INPUT # and LINE INPUT # lines long and short, one read while another's
' fields are being given out (a FUNCTION in an index reads a line of its
' own), and the refusals of a line's target.
OPEN "a.txt" FOR OUTPUT AS #1
PRINT #1, "x1, y1, z1"
PRINT #1, STRING$(250, "L") + "end"
PRINT #1, "short"
PRINT #1, "x2, y2, z2"
PRINT #1, "too long for five"
PRINT #1, "constant"
CLOSE #1
OPEN "b.txt" FOR OUTPUT AS #2
PRINT #2, "2"
PRINT #2, "3"
CLOSE #2
DIM a$(5), s$(2) LENGTH 5
CONST c$ = "fixed"
OPEN "a.txt" FOR INPUT AS #1
OPEN "b.txt" FOR INPUT AS #2
INPUT #1, a$(1), a$(pick%()), a$(pick%())
PRINT a$(1); "|"; a$(2); "|"; a$(3)
LINE INPUT #1, l$
PRINT LEN(l$); " "; RIGHT$(l$, 4)
LINE INPUT #1, l$
PRINT l$; LEN(l$)
FOR k% = 1 TO 2
  IF k% = 1 THEN INPUT #1, p$, q$, r$ : PRINT p$; q$; r$
  ON ERROR SKIP
  IF k% = 1 THEN LINE INPUT #1, s$(1) ELSE LINE INPUT #1, c$
  PRINT "refused: "; MM.ERRMSG$; " "; s$(1); " "; c$
NEXT k%
CLOSE #1, #2

FUNCTION pick%()
  LOCAL t$
  LINE INPUT #2, t$
  pick% = VAL(t$)
END FUNCTION
