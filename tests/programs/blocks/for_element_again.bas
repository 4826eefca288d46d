' an element as a FOR's variable, run again and again: found by its indexes
' on each run, with its NEXT bare, named, or naming two loops
DIM a%(5), b(2, 3)
FOR r% = 1 TO 3
  FOR a%(r%) = r% TO 3 : PRINT a%(r%); : NEXT
  FOR b(1, r%) = 1 TO 2 : FOR a%(5) = 1 TO 2 : PRINT b(1, r%) * 10 + a%(5); : NEXT a%(5), b(1, r%)
  PRINT
NEXT
' the indexes are read by the FOR: a NEXT names the element the FOR found
k% = 1
FOR a%(k%) = 1 TO 3
  k% = 2
NEXT a%(1)
PRINT a%(1), k%
FOR a%(f%(1)) = f%(2) TO f%(3) : PRINT "."; : NEXT a%(f%(1))
PRINT
' in a recursive SUB, on a LOCAL array
FOR d = 1 TO 2 : deep d : PRINT : NEXT
' the array erased, or erased and made again, inside the loop
ON ERROR IGNORE
FOR i = 1 TO 2
  FOR a%(2) = 1 TO 3 : IF a%(2) = 2 THEN ERASE a%
  NEXT
  PRINT MM.ERRMSG$
  DIM a%(5)
NEXT
FOR i = 1 TO 2
  FOR a%(3) = 1 TO 3 : IF a%(3) = 2 THEN ERASE a% : DIM a%(4) : a%(3) = 2
  PRINT a%(3);
  NEXT
NEXT
PRINT
FOR i = 1 TO 2
  k% = 1
  FOR a%(k%) = 1 TO 3
    k% = 3
  NEXT a%(k%)
  PRINT MM.ERRMSG$
NEXT
' float steps on a float array, and an integer element stepped past the end
FOR r% = 1 TO 2
  FOR b(2, r%) = 1 TO 0 STEP -0.25 : PRINT b(2, r%); : NEXT
  PRINT
  FOR a%(1) = 9223372036854775806 TO 9223372036854775807 : PRINT a%(1); : NEXT
  PRINT MM.ERRMSG$
NEXT
ON ERROR ABORT
EXECUTE "FOR a%(1) = 1 TO 2"
SUB deep(n)
  LOCAL v%(3)
  FOR v%(n) = 1 TO 2
    IF n < 3 THEN deep n + 1
    PRINT n; v%(n);
  NEXT v%(n)
END SUB
FUNCTION f%(n%)
  PRINT "f"; n%;
  f% = n%
END FUNCTION
