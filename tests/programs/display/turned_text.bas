' TEXT turned about (x, y), the top-left pixel of the first character:
' inverted ("I") it lies above and to the left of (x + 1, y + 1), turned
' down ("D", a quarter clockwise) below and to the left, turned up ("U", a
' quarter counter-clockwise) above and to the right. # is the text, o its
' background, and X marks (10, 10).
FOR k = 1 TO 4
  READ a$
  CLS RGB(BLUE)
  TEXT 10, 10, "FL", a$, 7, 1, RGB(WHITE), RGB(RED)
  PRINT "TEXT 10, 10, "; CHR$(34); "FL"; CHR$(34); ", "; CHR$(34); a$; CHR$(34)
  FOR y = 0 TO 20
    r$ = ""
    FOR x = -2 TO 22
      p = PIXEL(x, y)
      IF p = RGB(WHITE) THEN c$ = "#" ELSE IF p = RGB(RED) THEN c$ = "o" ELSE c$ = "."
      IF x = 10 AND y = 10 THEN c$ = "X"
      r$ = r$ + c$
    NEXT
    PRINT "  "; r$
  NEXT
NEXT
DATA "", "I", "D", "U"
