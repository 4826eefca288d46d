' INPUT # and LINE INPUT #, each run more than once, into every kind of
' target, with the file number as digits, a variable and an expression, and
' the refusals the program sees, in the order they come.
OPEN "in.csv" FOR OUTPUT AS #1
FOR k% = 1 TO 30
  PRINT #1, "w" + STR$(k%) + ", " + STR$(k% * 1.5) + "," + CHR$(34) + "q," + STR$(k%) + CHR$(34)
NEXT k%
CLOSE #1
DIM a$(3), n%(3), m(2, 2)
f% = 2
OPEN "in.csv" FOR INPUT AS #f%
FOR k% = 1 TO 2
  LINE INPUT #2, l$
  PRINT "line "; l$
  INPUT #f%, w$, x, q$
  PRINT "fields "; w$; "|"; x; "|"; q$
  INPUT #f% - 1 + 1, a$(k%), n%(k%), m(k%, k% - 1)
  PRINT "elements "; a$(k%); "|"; n%(k%); "|"; m(k%, k% - 1)
  LINE INPUT #2, lx%
  PRINT "number of a line "; lx%
  INPUT #2, only$
  PRINT "one field "; only$
NEXT k%
' An index that calls a FUNCTION, and a target that is not a name.
FOR k% = 1 TO 2
  INPUT #2, a$(pick%(k%)), y
  PRINT "by FUNCTION "; a$(k% + 1); y
NEXT k%
FOR k% = 1 TO 2
  ON ERROR SKIP
  INPUT #2, s$, 5
  PRINT "after "; s$; ": "; MM.ERRMSG$
NEXT k%
FOR k% = 1 TO 2
  ON ERROR SKIP
  LINE INPUT #2, s$, t$
  PRINT "two targets "; s$; ": "; MM.ERRMSG$
NEXT k%
FOR k% = 1 TO 2
  ON ERROR SKIP
  LINE INPUT #2 s$
  PRINT "no comma: "; MM.ERRMSG$
  ON ERROR SKIP
  INPUT #3, s$
  PRINT "not open: "; MM.ERRMSG$
  ON ERROR SKIP
  INPUT #f% + 10, s$
  PRINT "out of range: "; MM.ERRMSG$
  ON ERROR SKIP
  LINE INPUT #k%, s$
  PRINT "number "; k%; ": "; MM.ERRMSG$
NEXT k%
IF 1 THEN LINE INPUT #2, s$ : PRINT "in a part "; s$
EXECUTE "LINE INPUT #2, s$"
PRINT "executed "; s$
DO WHILE NOT EOF(#2)
  LINE INPUT #2, s$
  PRINT "rest "; s$
LOOP
FOR k% = 1 TO 2
  ON ERROR SKIP
  LINE INPUT #2, s$
  PRINT "past the end: "; MM.ERRMSG$
NEXT k%
CLOSE #2
FUNCTION pick%(k%)
  pick% = k% + 1
END FUNCTION
