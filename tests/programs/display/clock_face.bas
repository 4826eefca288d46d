' A clock face and a bar chart, as drawing programs make them.
CLS RGB(BLACK)
PRINT MM.HRES; " x "; MM.VRES; MM.DISPLAY
cx = MM.HRES / 2 : cy = MM.VRES / 2 : r = 100
CIRCLE cx, cy, r, 3, , RGB(WHITE), RGB(BLUE)
FOR h = 1 TO 12
  a = h * 30 * PI / 180
  TEXT cx + (r - 15) * SIN(a), cy - (r - 15) * COS(a), STR$(h), "CM", 7, 1, RGB(YELLOW), -1
NEXT h
LINE cx, cy, cx, cy - 70, 3, RGB(RED)
LINE cx, cy, cx + 50, cy, 5, RGB(GREEN)
PRINT HEX$(PIXEL(cx, cy - 60)); " "; HEX$(PIXEL(cx + 40, cy)); " "; HEX$(PIXEL(cx - r, cy))
PRINT HEX$(PIXEL(cx - r - 1, cy)); " "; HEX$(PIXEL(cx - r + 3, cy))
DIM v(4) = (30, 80, 55, 120, 95)
FOR i = 0 TO 4
  BOX 20 + i * 30, 230 - v(i), 20, v(i), 1, RGB(WHITE), RGB(CYAN)
NEXT i
PRINT HEX$(PIXEL(30, 229)); " "; HEX$(PIXEL(30, 215)); " "; HEX$(PIXEL(30, 200)); " "; HEX$(PIXEL(30, 199))
FONT 2 : PRINT MM.FONTWIDTH; MM.FONTHEIGHT
