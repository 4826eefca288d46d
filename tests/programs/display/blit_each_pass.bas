' BLIT's forms run in a loop read their buffer numbers, with or without
' "#", and their coordinates as they stand on each pass, and raise the same
' errors on the same passes; a name that is no sub-command word starts the
' copy form.
FUNCTION Row$(y, x2)
  LOCAL x, r$, p
  FOR x = 0 TO x2
    p = PIXEL(x, y)
    IF p = RGB(WHITE) THEN
      r$ = r$ + "#"
    ELSE IF p = RGB(RED) THEN
      r$ = r$ + "r"
    ELSE IF p = RGB(BLUE) THEN
      r$ = r$ + "b"
    ELSE IF p = 0 THEN
      r$ = r$ + "."
    ELSE
      r$ = r$ + "o"
    ENDIF
  NEXT
  Row$ = r$
END FUNCTION
CLS
BOX 0, 0, 3, 2, 1, RGB(RED), RGB(RED)
PIXEL 0, 0, RGB(WHITE)
PIXEL 2, 1, RGB(BLUE)
b% = 1 : readx = 0
FOR pass% = 1 TO 4
  BLIT READ #b%, 0, 0, 3, 2
  BLIT READ pass% + 1, 0, 0, 2 + pass% MOD 2, 2
  BOX 4, 0, 20, 8, 1, 0, 0
  BLIT WRITE #1, 4 + pass%, 0
  BLIT WRITE pass% + 1, 12, 0, 0
  BLIT WRITE #b%, 4, 3, pass% - 1
  BLIT WRITE 1 16 3, 4
  BLIT readx, 0, 20, 5, 3, 2
  FOR r% = 0 TO 7 : PRINT "  "; Row$(r%, 24) : NEXT
  ON ERROR SKIP
  BLIT WRITE #pass% + 5, 0, 0
  PRINT pass%; " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  BLIT READ 1, 0, 0, 1000 * (pass% MOD 2) + 2, 2
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  BLIT READ% 1, 0, 0, 2, 2
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  BLIT CLOSE #2, 5
  PRINT " ["; MM.ERRMSG$; "]"
  BLIT CLOSE pass% + 1
NEXT pass%
