' INV as a name of the program (a variable, an array) is no operator: it runs.
DIM inv AS INTEGER
inv = 4
PRINT inv * 2; inv - 1; -inv
IF inv THEN PRINT "yes"
FOR k = 1 TO inv STEP 2 : PRINT k; : NEXT : PRINT
PRINT "inv 5"
DATA inv
READ w$ : PRINT w$
