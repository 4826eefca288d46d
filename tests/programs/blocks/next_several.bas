' A FOR may have more than one NEXT, in single-line IFs too; each NEXT acts
' on its loop when it is reached
FOR i = 1 TO 6
  IF i MOD 2 = 0 THEN NEXT i : GOTO 90
  PRINT i;
NEXT i
PRINT " not reached"
90 PRINT " | left at"; i
' A second NEXT on a line of its own
FOR j = 1 TO 4
  IF j > 2 THEN GOTO 150
  PRINT j;
  NEXT j
  GOTO 170
150 PRINT " +"; j;
  NEXT j
170 PRINT " | j ="; j
' A bare NEXT in an ELSE part, the FOR's only one
FOR k = 1 TO 3 : IF k = 9 THEN PRINT "x" ELSE PRINT k; : NEXT
PRINT " | k ="; k
' A NEXT inside a block IF, and the loop's own NEXT after it
FOR m = 1 TO 5
  IF m < 4 THEN
    NEXT m
  END IF
  PRINT " m ="; m
NEXT m
PRINT "end"
