' Files through file numbers: write, read back, append, random access.
OPEN "scores.txt" FOR OUTPUT AS #1
PRINT #1, "alice,12"
PRINT #1, "a";
PRINT #1, "b"
PRINT #1, 3.5, "x"
PRINT #1
CLOSE #1
OPEN "scores.txt" FOR INPUT AS 2
DO WHILE NOT EOF(#2)
  LINE INPUT #2, l$
  PRINT "[" + l$ + "]"
LOOP
CLOSE #2
OPEN "scores.txt" FOR INPUT AS #1
INPUT #1, who$, score
PRINT who$; score
CLOSE #1
' Quoted fields lose their quotes; commas inside quotes belong to the field.
OPEN "q.txt" FOR OUTPUT AS #3
PRINT #3, CHR$(34) + "hi there" + CHR$(34) + " , 42 , " + CHR$(34) + "a,b" + CHR$(34)
CLOSE #3
OPEN "q.txt" FOR INPUT AS #3
INPUT #3, a$, n, b$, c$, missing$, m
PRINT "<" + a$ + "> "; n; " <" + b$ + "> <" + c$ + "> <" + missing$ + ">"; m
CLOSE #3
' APPEND goes to the end; LOF counts bytes, LOC is 1-based.
OPEN "scores.txt" FOR APPEND AS #1
PRINT #1, "bob,7"
PRINT "LOF after append"; LOF(#1)
CLOSE #1
' RANDOM starts at the end too; SEEK goes back to the start.
OPEN "scores.txt" FOR RANDOM AS #4
PRINT LOC(#4), LOF(#4)
SEEK #4, 1
x$ = INPUT$(5, #4)
PRINT x$, LOC(#4)
SEEK #4, 0
PRINT INPUT$(3, #4), LOC(#4)
SEEK #4, 2
PRINT #4, "L";
SEEK #4, 1
LINE INPUT #4, l$
PRINT l$
SEEK #4, 1000
PRINT EOF(#4); INPUT$(10, #4) = ""
CLOSE #4
' Bytes above 127 are one byte each.
OPEN "bytes.bin" FOR OUTPUT AS #5
PRINT #5, CHR$(200) + CHR$(7);
CLOSE #5
OPEN "bytes.bin" FOR INPUT AS #5
y$ = INPUT$(10, #5)
PRINT LEN(y$); ASC(y$); ASC(MID$(y$, 2))
CLOSE #5
' Line ends CR, LF and CR LF all end a line.
OPEN "ends.txt" FOR OUTPUT AS #6
PRINT #6, "one" + CHR$(13) + "two" + CHR$(10) + "three" + CHR$(13) + CHR$(10) + "four";
CLOSE #6
OPEN "ends.txt" FOR INPUT AS #6
DO UNTIL EOF(6)
  LINE INPUT #6, l$
  PRINT l$; "|";
LOOP
PRINT
CLOSE #6
' A numeric variable takes the number the line begins with.
OPEN "ends.txt" FOR OUTPUT AS #6
PRINT #6, "  -12.5e1xyz"
CLOSE #6
OPEN "ends.txt" FOR INPUT AS #6
LINE INPUT #6, v
PRINT v
CLOSE #6
' Two numbers open at once, and every number free again after CLOSE.
OPEN "a.txt" FOR OUTPUT AS #9
OPEN "b.txt" FOR OUTPUT AS #10
PRINT #9, "nine"
PRINT #10, "ten"
CLOSE #9, #10
OPEN "a.txt" FOR INPUT AS #10
LINE INPUT #10, l$
PRINT l$
CLOSE 10
