' A routine's local array's address read again by another routine called at
' the same depth, between calls of the first: the bytes are the live frame's.
FOR pass% = 1 TO 3
  A pass%
  B
NEXT pass%
SUB A(n%)
  LOCAL x%(3)
  x%(1) = n% * 7
  adr% = PEEK(VARADDR x%())
  PRINT "A"; PEEK(BYTE adr% + 8);
END SUB
SUB B
  LOCAL y%(3)
  y%(1) = 99
  ON ERROR SKIP 1
  PRINT " B"; PEEK(BYTE adr% + 8); MM.ERRMSG$
END SUB
