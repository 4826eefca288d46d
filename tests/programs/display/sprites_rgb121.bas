' Sprites are stored as RGB121: a sprite read from a 24-bit panel and
' shown again has the sixteen-colour values, as a framebuffer has.
PIXEL 0, 0, &H8C4D13
PIXEL 1, 0, &H7FC080
PIXEL 2, 0, RGB(MYRTLE)
SPRITE READ 1, 0, 0, 3, 1
SPRITE WRITE 1, 10, 10, 0
PRINT HEX$(PIXEL(10, 10)); " "; HEX$(PIXEL(11, 10)); " "; HEX$(PIXEL(12, 10))
FRAMEBUFFER CREATE
FRAMEBUFFER COPY N, F
FRAMEBUFFER WRITE F
PRINT HEX$(PIXEL(0, 0)); " "; HEX$(PIXEL(1, 0)); " "; HEX$(PIXEL(2, 0))
FRAMEBUFFER WRITE N
DIM a%(1) = (&H123456, &H80C0FF)
SPRITE LOADARRAY 2, 2, 1, a%()
SPRITE WRITE 2, 20, 20, 0
PRINT HEX$(PIXEL(20, 20)); " "; HEX$(PIXEL(21, 20))
' The transparent colour is compared as RGB121 too.
SPRITE SET TRANSPARENT &H8C4D13
CLS RGB(BLUE)
SPRITE WRITE 1, 10, 10
PRINT HEX$(PIXEL(10, 10)); " "; HEX$(PIXEL(11, 10))
