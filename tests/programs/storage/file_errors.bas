' Every refusal of the file numbers, with the message the program sees.
SUB try(what$)
  PRINT what$; ": "; MM.ERRMSG$
END SUB
ON ERROR SKIP
OPEN "missing.txt" FOR INPUT AS #1
try "input of a missing file"
ON ERROR SKIP
OPEN "x.txt" FOR OUTPUT AS #11
try "number 11"
ON ERROR SKIP
OPEN "x.txt" FOR OUTPUT AS #0
try "number 0"
ON ERROR SKIP
OPEN "x.txt" AS #1
try "no FOR"
ON ERROR SKIP
OPEN "x.txt" FOR WRITING AS #1
try "bad mode"
ON ERROR SKIP
OPEN "x.txt" FOR OUTPUT #1
try "no AS"
OPEN "x.txt" FOR OUTPUT AS #1
ON ERROR SKIP
OPEN "y.txt" FOR OUTPUT AS #1
try "open twice"
ON ERROR SKIP
LINE INPUT #1, a$
try "reading an output file"
ON ERROR SKIP
PRINT #1 "no comma"
try "print without comma"
CLOSE #1
OPEN "x.txt" FOR INPUT AS #1
ON ERROR SKIP
PRINT #1, "hello"
try "writing an input file"
ON ERROR SKIP
LINE INPUT #1, a$
try "reading past the end"
ON ERROR SKIP
CLOSE #1, #2
try "close a number not open"
ON ERROR SKIP
PRINT EOF(#1)
try "closed by the list before it"
ON ERROR SKIP
CLOSE
try "close without number"
ON ERROR SKIP
SEEK #1, 3
try "seek on a closed number"
OPEN "x.txt" FOR RANDOM AS #1
ON ERROR SKIP
SEEK #1 3
try "seek without comma"
ON ERROR SKIP
PRINT LOF 1
try "lof without bracket"
ON ERROR SKIP
PRINT INPUT$(3 #1)
try "input$ without comma"
ON ERROR SKIP
PRINT LOC(#1
try "loc without close"
ON ERROR SKIP
OPEN "sub/none.txt" FOR OUTPUT AS #2
try "output into a missing folder"
ON ERROR SKIP
OPEN "b:x.txt" FOR OUTPUT AS #2
try "drive b"
ON ERROR SKIP
INPUT #3, a
try "input from a number not open"
ON ERROR SKIP
OPEN "com3:" AS #2
try "com3 is no port"
ON ERROR SKIP
OPEN "com1:" FOR INPUT AS #2
try "com1 with for"
PRINT "done"
