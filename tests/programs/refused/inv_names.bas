' INV as a name of the program (a variable, an array) is no operator: it runs.
' INV( is the operator while no array INV is there, else its element (the
' DIM at the top level makes the array before the run).
DIM inv AS INTEGER
inv = 4
PRINT inv * 2; inv - 1; -inv
IF inv THEN PRINT "yes"
FOR k = 1 TO inv STEP 2 : PRINT k; : NEXT : PRINT
PRINT "inv 5"
DATA inv
READ w$ : PRINT w$
PRINT INV -1; INV(1)
DIM inv(2) : inv(1) = 9
FOR k = 1 TO 3
  PRINT INV(1);
  IF k = 1 THEN ERASE inv
  IF k = 2 THEN DIM inv(2) : inv(1) = 7
NEXT
PRINT
