' A tall ellipse (aspect 0.5): a closed outline 13 wide and 25 tall, whose
' fill shows only inside it; aspect 0 draws a vertical line.
CLS RGB(BLACK)
CIRCLE 20, 20, 12, 1, 0.5, RGB(WHITE), RGB(BLUE)
CIRCLE 40, 20, 5, 1, 0
FOR y = 7 TO 33
  row$ = ""
  FOR x = 13 TO 41
    p = PIXEL(x, y)
    IF p = RGB(WHITE) THEN
      row$ = row$ + "#"
    ELSEIF p = RGB(BLUE) THEN
      row$ = row$ + "o"
    ELSE
      row$ = row$ + "."
    ENDIF
  NEXT x
  PRINT row$
NEXT y
