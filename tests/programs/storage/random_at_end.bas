' OPEN FOR RANDOM puts the read/write pointer at the end of the file: a
' record written before any SEEK is added after the last byte; SEEK then
' reaches any byte. A new file starts empty at position 1.
OPEN "r.dat" FOR OUTPUT AS #1
PRINT #1, "ABCDEFGHIJ";
CLOSE #1
OPEN "r.dat" FOR RANDOM AS #1
PRINT "loc"; LOC(#1); " lof"; LOF(#1); " eof"; EOF(#1)
PRINT #1, "xyz";
PRINT "loc"; LOC(#1); " lof"; LOF(#1)
SEEK #1, 2
PRINT #1, "b";
SEEK #1, 1
PRINT INPUT$(20, #1)
CLOSE #1
OPEN "new.dat" FOR RANDOM AS #2
PRINT "loc"; LOC(#2); " lof"; LOF(#2)
PRINT #2, "one";
CLOSE #2
OPEN "new.dat" FOR RANDOM AS #2
PRINT #2, "two";
SEEK #2, 1
PRINT INPUT$(20, #2)
CLOSE #2
