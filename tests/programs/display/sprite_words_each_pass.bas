' SPRITE's numbers written after "#", LOADARRAY's array and INTERRUPT's
' routine or 0 are read as they stand on each pass of a loop, with the same
' errors on the same passes.
DIM p%(15), q%(3)
FOR k% = 0 TO 15 : p%(k%) = RGB(RED) : NEXT
CLS
FOR pass% = 1 TO 4
  p%(5) = RGB(WHITE) * (pass% MOD 2)
  SPRITE LOADARRAY #pass%, 4, 4, p%()
  SPRITE WRITE #pass%, pass% * 5, 0
  SPRITE SHOW # pass%, pass% * 5, 10, 1
  PRINT pass%; HEX$(PIXEL(pass% * 5 + 1, 1)); " "; HEX$(PIXEL(pass% * 5, 10));
  SPRITE HIDE #pass%
  SPRITE INTERRUPT Hit
  SPRITE INTERRUPT 0
  ON ERROR SKIP
  SPRITE LOADARRAY #9, 4, 4, q%()
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  SPRITE WRITE #pass% * 20, 0, 0
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  SPRITE INTERRUPT NoSuch
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  SPRITE INTERRUPT Hit()
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  SPRITE INTERRUPT 0 1
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  SPRITE LOADARRAY #1, 4, 4, z%()
  PRINT " ["; MM.ERRMSG$; "]"
  IF pass% = 2 THEN DIM z%(15)
NEXT pass%
SUB Hit
END SUB
