' INV as a name of the program (a variable, an array) is no operator: it runs.
' INV( is the operator until an array INV is there, then its element.
DIM inv AS INTEGER
inv = 4
PRINT inv * 2; inv - 1; -inv
IF inv THEN PRINT "yes"
FOR k = 1 TO inv STEP 2 : PRINT k; : NEXT : PRINT
PRINT "inv 5"
DATA inv
READ w$ : PRINT w$
FOR k = 1 TO 2
  PRINT INV(1); inv%; INV -1
  IF k = 1 THEN DIM inv(2) : inv(1) = 9 : inv% = 5
NEXT
PRINT inv(1) + INV 0
