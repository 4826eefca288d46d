' TRACE ON shares the pending console line and flushes it at 80 characters
TRACE ON
FOR i = 1 TO 30
NEXT
PRINT "end";
TRACE OFF
PRINT "!"
FOR i = 1 TO 2
NEXT
