' Members of structure array elements inside PRINT items, run many times.
TYPE Item
  qty AS INTEGER
  name AS STRING
END TYPE
DIM r(3) AS Item
FOR j% = 0 TO 3
  r(j%).qty = j% * 5
  r(j%).name = CHR$(65 + j%) + "x"
NEXT
FOR j% = 0 TO 3
  PRINT r(j%).qty + 1; r(j%).name; " "; r(j%).name + "!"; r(3 - j%).qty * 2, LEN(r(j%).name) + r(j%).qty
NEXT
' A plain array read where a member stood reads as before.
FOR j% = 0 TO 2
  ON ERROR SKIP
  PRINT "v"; q(j%).qty + 1; "w"
  PRINT MM.ERRMSG$
  IF j% = 0 THEN DIM q(4)
NEXT
