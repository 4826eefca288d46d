' POS and MM.INFO(HPOS) inside a PRINT count the items it has put out
' already, as TAB does; a PRINT to a file does not move the console's cursor.
PRINT "abc"; POS
PRINT "abc"; MM.INFO(HPOS); MM.HPOS
PRINT POS; POS; TAB(10); POS
PRINT "ab", POS
PRINT "x"; : PRINT "yz"; POS
PRINT "abc" + CHR$(8) + CHR$(8); POS
OPEN "pos.txt" FOR OUTPUT AS #1
PRINT "ab"; : PRINT #1, "xyz"; POS
PRINT
CLOSE #1
OPEN "pos.txt" FOR INPUT AS #1 : LINE INPUT #1, a$ : CLOSE #1
PRINT a$
PRINT "abc"; : PRINT POS
