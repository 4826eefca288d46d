' A simulated serial port: what the program sends shows in the Serial
' Terminal, what is typed there arrives for INPUT #.
SETPIN GP1, GP0, COM1
OPEN "com1: 9600" AS 3
PRINT #3, "AB";
PRINT #3, "C"
PRINT #3, "X" + CHR$(13) + CHR$(13) + "Y" + CHR$(10);
PRINT #3, "pending";
PRINT EOF(#3); LOC(#3); LOF(#3)
INPUT #3, n, s$
PRINT n; " "; s$
LINE INPUT #3, l$
PRINT "[" + l$ + "]"
PAUSE 50
PRINT LOC(#3); " "; INPUT$(2, #3); " "; LEN(INPUT$(5, #3)); EOF(#3); LOC(#3)
ON ERROR SKIP
OPEN "COM1:" AS #4
PRINT MM.ERRMSG$
ON ERROR SKIP
SEEK #3, 1
PRINT MM.ERRMSG$
FLUSH #3
CLOSE #3
SETPIN GP1, GP0, COM1 : SETPIN GP5, GP4, COM2
OPEN "COM1:" AS #4
PRINT EOF(#4)
OPEN "COM2" AS #5
PRINT #5, "left open";
