' FRAMEBUFFER's forms run in a loop read their buffer words as written on
' each pass: bare letters, digits, a literal, a string variable that
' changes, a string function; and raise the same errors on the same passes.
DIM w$(3) = ("F", "N", "L", "Q")
FOR pass% = 1 TO 4
  FRAMEBUFFER CREATE
  FRAMEBUFFER LAYER pass%
  FRAMEBUFFER WRITE F
  CLS RGB(RED)
  PIXEL pass%, 0, RGB(WHITE)
  FRAMEBUFFER WRITE "l"
  CLS 0
  PIXEL pass% + 1, 1, RGB(BLUE)
  FRAMEBUFFER WRITE N
  FRAMEBUFFER COPY F, N
  PRINT pass%; HEX$(PIXEL(pass%, 0)); " "; HEX$(PIXEL(0, 0));
  FRAMEBUFFER MERGE 0
  PRINT " "; HEX$(PIXEL(pass% + 1, 1));
  ON ERROR SKIP
  FRAMEBUFFER WRITE w$(pass% - 1)
  PRINT " ["; MM.ERRMSG$; "]";
  FRAMEBUFFER WRITE N
  ON ERROR SKIP
  FRAMEBUFFER COPY L, N, B extra
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  FRAMEBUFFER COPY LEFT$("FN", pass% MOD 2 + 1), N
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  FRAMEBUFFER WRITE 2
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  FRAMEBUFFER MERGE , Z, 5 + pass%
  PRINT " ["; MM.ERRMSG$; "]"
  FRAMEBUFFER WAIT
  IF pass% = 2 THEN FRAMEBUFFER CLOSE L
  IF pass% = 3 THEN FRAMEBUFFER CLOSE
NEXT pass%
ON ERROR SKIP
FRAMEBUFFER COPY F, N
PRINT MM.ERRMSG$
