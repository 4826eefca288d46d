' A loop whose end is never reached runs on past its body; a FOR on a
' variable whose loop is still open starts that loop afresh
count = 0
10 FOR i = 1 TO 3
count = count + 1
IF count < 100 THEN GOTO 10
PRINT "count"; count; "  i"; i
DO
  PRINT "in the DO"
WHILE count > 0
  PRINT "in the WHILE"
  FOR k = 7 TO 8
PRINT "end of the text"; k
