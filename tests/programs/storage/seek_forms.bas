' SEEK, each run more than once, with the file number as digits, a
' variable and an expression, the position as a number, an expression and a
' FUNCTION's result, and the refusals the program sees, in the order they
' come.
OPEN "r.txt" FOR OUTPUT AS #1
PRINT #1, "abcdefghij";
CLOSE #1
f% = 2
OPEN "r.txt" FOR RANDOM AS #f%
FOR k% = 1 TO 2
  SEEK #2, 3 : PRINT INPUT$(2, #2);
  SEEK f%, k% * 4 : PRINT INPUT$(1, #f%);
  SEEK #f% - 1 + 1, at%(k%) : PRINT INPUT$(1, #2)
  SEEK #2, 11 : PRINT #2, CHR$(48 + k%);
NEXT k%
SEEK #2, 1 : PRINT INPUT$(20, #2)
FOR k% = 1 TO 2
  ON ERROR SKIP
  SEEK #3, 1
  PRINT "not open: "; MM.ERRMSG$
  ON ERROR SKIP
  SEEK #2 1
  PRINT "no comma: "; MM.ERRMSG$
  ON ERROR SKIP
  SEEK #2, -k%
  PRINT "negative: "; MM.ERRMSG$
  ON ERROR SKIP
  SEEK #2, 1 junk
  PRINT "after: "; MM.ERRMSG$
  ON ERROR SKIP
  SEEK #2, "one"
  PRINT "text: "; MM.ERRMSG$
  ON ERROR SKIP
  SEEK #k% + 10, 1
  PRINT "number: "; MM.ERRMSG$
  ON ERROR SKIP
  SEEK #2,
  PRINT "no position: "; MM.ERRMSG$
NEXT k%
EXECUTE "SEEK #2, 2"
PRINT INPUT$(3, #2)
CLOSE #2

FUNCTION at%(k%)
  at% = 10 - k%
END FUNCTION
