' FOR's bounds in the text's order, each read once: FUNCTION calls,
' brackets, TO and STEP inside quotes, no spaces, an element as the variable
FOR i = f(1) TO f(3) STEP f(1)
  PRINT i;
NEXT
PRINT
FOR i=1TO 3:PRINT i;:NEXT
PRINT
FOR i = (1) TO (2) STEP (1) : PRINT i; : NEXT i
PRINT
FOR i = 1 TO LEN("TO STEP") STEP LEN("STEP")
  PRINT i;
NEXT
PRINT
DIM a(3)
FOR a(2) = 3 TO 1 STEP -1
  PRINT a(2);
NEXT
PRINT
IF 1 THEN FOR k = 1 TO 3 : PRINT k; : NEXT
PRINT
' run again and again, its variable erased before each run
FOR r = 1 TO 3
  n = 0 : ERASE n
  FOR n = r TO 3
  NEXT
  PRINT n;
NEXT
PRINT
' the errors, each after what comes before it in the text has run
ON ERROR SKIP
EXECUTE "FOR e = 1 TO 2"
PRINT MM.ERRMSG$
ON ERROR SKIP
FOR e = f(4) TO
PRINT MM.ERRMSG$
ON ERROR SKIP
FOR e = f(5) X TO 5
PRINT MM.ERRMSG$
ON ERROR SKIP
FOR e = 1 TO f(6) X STEP 2
PRINT MM.ERRMSG$
ON ERROR SKIP
FOR e = 1 TO 2 STEP f(7) X
PRINT MM.ERRMSG$
ON ERROR SKIP
FOR e = 1 TO 6 X STEP 2
PRINT MM.ERRMSG$
ON ERROR SKIP
FOR e = 1 TO 2 STEP 1 X
PRINT MM.ERRMSG$
ON ERROR SKIP
FOR e = 1 TO 2 STEP
PRINT MM.ERRMSG$
ON ERROR SKIP
FOR e(1 = 1 TO 2
PRINT MM.ERRMSG$
FUNCTION f(n)
  PRINT "f"; n; " ";
  f = n
END FUNCTION
