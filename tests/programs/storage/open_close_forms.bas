' OPEN and CLOSE, each run more than once, in every shape they take: the
' name as a constant, a variable, an element and a FUNCTION's result, the
' file number as digits, a variable and an expression, lists for CLOSE, and
' the refusals the program sees, in the order they come.
DIM n$(2)
n$(1) = "one.txt" : n$(2) = "two.txt"
f% = 3
FOR k% = 1 TO 2
  OPEN "a.txt" FOR OUTPUT AS #1
  OPEN n$(k%) FOR OUTPUT AS f%
  OPEN name$(k%) FOR APPEND AS #f% + 1
  PRINT #1, "a"; k% : PRINT #3, "n"; k% : PRINT #4, "f"; k%
  CLOSE #1, #f%, 4
  OPEN "a.txt" FOR APPEND AS #(k% + 4)
  PRINT #k% + 4, "more"
  CLOSE #num%(k% + 4)
  IF k% = 2 THEN OPEN "b.txt" FOR RANDOM AS 9 : PRINT #9, "r" : CLOSE 9
NEXT k%
FOR k% = 1 TO 6
  OPEN FIELD$("a.txt one.txt two.txt f1.txt f2.txt b.txt", k%, " ") FOR INPUT AS #1
  DO WHILE NOT EOF(#1)
    LINE INPUT #1, l$ : PRINT l$; " ";
  LOOP
  CLOSE #1
  PRINT
NEXT k%
FOR k% = 1 TO 2
  ON ERROR SKIP
  OPEN "c.txt" AS #1
  PRINT "no FOR: "; MM.ERRMSG$
  ON ERROR SKIP
  OPEN "COM7" AS #1
  PRINT "no port: "; MM.ERRMSG$
  ON ERROR SKIP
  OPEN "c.txt" FOR READ AS #1
  PRINT "mode: "; MM.ERRMSG$
  ON ERROR SKIP
  OPEN "c.txt" FOR OUTPUT #1
  PRINT "no AS: "; MM.ERRMSG$
  ON ERROR SKIP
  OPEN "c.txt" FOR OUTPUT AS #1 junk
  PRINT "after: "; MM.ERRMSG$
  ON ERROR SKIP
  OPEN "c.txt" FOR OUTPUT AS #k% + 10
  PRINT "number: "; MM.ERRMSG$
  ON ERROR SKIP
  OPEN 5 FOR OUTPUT AS #1
  PRINT "name: "; MM.ERRMSG$
  ON ERROR SKIP
  OPEN "x" + k% FOR READ
  PRINT "name first: "; MM.ERRMSG$
  ON ERROR SKIP
  OPEN "COM1:9600" FOR INPUT AS #2
  PRINT "port with FOR: "; MM.ERRMSG$
  ON ERROR SKIP
  OPEN "missing.txt" FOR INPUT AS #2
  PRINT "missing: "; MM.ERRMSG$
  OPEN "c.txt" FOR OUTPUT AS #2
  ON ERROR SKIP
  OPEN "d.txt" FOR OUTPUT AS #2
  PRINT "twice: "; MM.ERRMSG$
  ON ERROR SKIP
  OPEN "c.txt" FOR OUTPUT AS #5
  PRINT "open already: "; MM.ERRMSG$
  ON ERROR SKIP
  OPEN "e.txt" FOR OUTPUT AS #num%(0)
  PRINT "FUNCTION number: "; MM.ERRMSG$
  ON ERROR SKIP
  CLOSE
  PRINT "CLOSE alone: "; MM.ERRMSG$
  ON ERROR SKIP
  CLOSE #2 junk
  PRINT "CLOSE after: "; MM.ERRMSG$
  ON ERROR SKIP
  CLOSE #8
  PRINT "not open: "; MM.ERRMSG$
  OPEN "c.txt" FOR INPUT AS #2 : OPEN "c.txt" FOR INPUT AS #3
  ON ERROR SKIP
  CLOSE #2, #3,
  PRINT "CLOSE ends in a comma: "; MM.ERRMSG$
  ON ERROR SKIP
  CLOSE #2, 3 x
  PRINT "closed already: "; MM.ERRMSG$
NEXT k%
EXECUTE "OPEN " + CHR$(34) + "g.txt" + CHR$(34) + " FOR OUTPUT AS #6"
EXECUTE "PRINT #6, " + CHR$(34) + "by EXECUTE" + CHR$(34)
EXECUTE "CLOSE #6"
ON ERROR SKIP
EXECUTE "CLOSE #6"
PRINT "EXECUTE: "; MM.ERRMSG$
OPEN "g.txt" FOR INPUT AS #6 : LINE INPUT #6, l$ : CLOSE #6 : PRINT l$

FUNCTION name$(k%)
  name$ = "f" + STR$(k%) + ".txt"
END FUNCTION

FUNCTION num%(k%)
  num% = k%
END FUNCTION
