' NEXT of one name, of two, bare, in a single-line IF's part and by EXECUTE
FOR i = 1 TO 2
  FOR j = 1 TO 2
    PRINT i; j;
NEXT j, i
PRINT
FOR n% = 1 TO 3
  FOR j! = 1 TO 2
    PRINT j!;
  NEXT J
NEXT N%
PRINT
FOR i = 1 TO 4
  PRINT i;
  IF i MOD 2 = 1 THEN NEXT i
  PRINT "-";
NEXT
PRINT
FOR i = 1 TO 3
  PRINT i;
  EXECUTE "NEXT i"
PRINT "after";
PRINT
ON ERROR SKIP
NEXT q
PRINT MM.ERRMSG$
ON ERROR SKIP
FOR i = 1 TO 2
NEXT i j
PRINT MM.ERRMSG$
