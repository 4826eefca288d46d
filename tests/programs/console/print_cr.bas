' A carriage return in console output goes back to the start of the row, as
' on a terminal: what follows overwrites it (POS counts from there). The
' runner's output, like the board's serial port, carries the byte as printed;
' files get it too.
PRINT "code: 1234"; CHR$(13); TAB(7); "XXXX"
PRINT "abcdef" + CHR$(13) + "XY"
FOR i = 1 TO 3
  PRINT "step"; i; CHR$(13);
NEXT
PRINT
PRINT "done:"; CHR$(13); : PRINT POS
OPEN "cr.txt" FOR OUTPUT AS #1
PRINT #1, "ab" + CHR$(13) + "c";
CLOSE #1
OPEN "cr.txt" FOR INPUT AS #1
s$ = INPUT$(10, #1)
CLOSE #1
PRINT LEN(s$); ASC(MID$(s$, 3, 1))
