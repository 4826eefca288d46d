' A framebuffer copied to the panel, whose colour form differs, keeps every
' pixel's converted colour: runs of one to nine pixels of many colours, up
' to the right edge.
DIM c%(5) = (RGB(RED), RGB(GREEN), RGB(BLUE), RGB(WHITE), RGB(128, 64, 255), 0)
FRAMEBUFFER CREATE
FRAMEBUFFER WRITE F
CLS RGB(YELLOW)
x% = 0 : k% = 0
FOR y% = 0 TO 6
  x% = 0
  DO WHILE x% < MM.HRES
    n% = 1 + (k% * 7) MOD 9
    LINE x%, y%, x% + n% - 1, y%, 1, c%(k% MOD 6)
    x% = x% + n% : INC k%
  LOOP
NEXT y%
FRAMEBUFFER WRITE N
FRAMEBUFFER COPY F, N
s% = 0
FOR y% = 0 TO 7
  FOR x% = 0 TO MM.HRES - 1
    s% = (s% * 31 + PIXEL(x%, y%)) MOD 1000000007
  NEXT x%
NEXT y%
PRINT s%; " "; HEX$(PIXEL(MM.HRES - 1, 3)); " "; HEX$(PIXEL(5, 20))
