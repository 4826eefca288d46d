' The drive budget belongs to the run the user started: a program that RUNs
' itself goes on with what its earlier runs added (this test's driver allows
' 10000 bytes). A new file costs a 4096-byte block besides its bytes.
OPEN "grow.txt" FOR APPEND AS #1
FOR k = 1 TO 4 : PRINT #1, STRING$(249, "x"); : NEXT : PRINT #1, "xx"
CLOSE #1
OPEN "grow.txt" FOR INPUT AS #1
PRINT LOF(#1); MM.INFO(FREE SPACE)
CLOSE #1
RUN
