' An INPUT inside a single-line IF's part waits for its answer, then the
' rest of the part runs; an answer that fails names the INPUT's own line.
DIM a(3)
IF 1 THEN INPUT "Name"; n$ : PRINT "hello "; n$ : PRINT "done"
x = 0
IF x THEN PRINT "no" ELSE LINE INPUT l$ : PRINT "line ["; l$; "]"
FOR i = 1 TO 2
  IF i THEN INPUT a(i) : PRINT "a("; i; ") ="; a(i)
NEXT
i = 9
PRINT "out of range next"
IF 1 THEN INPUT a(i) : PRINT "not here"
