' Only the panels the boards can read back give their pixels to PIXEL( )
' and to the commands that copy from the panel; a framebuffer always can.
DO
  READ p$
  IF p$ = "end" THEN EXIT DO
  EXECUTE "OPTION LCDPANEL " + p$
  ON ERROR SKIP
  a = PIXEL(0, 0)
  IF MM.ERRNO THEN PRINT p$; ": refused" ELSE PRINT p$; ": read"
LOOP
DATA ILI9341, ILI9488, ST7789_320, SSD1963_4, SSD1963_5, SSD1963_7, VIRTUAL_C, VIRTUAL_M
DATA ST7735, ST7735S, ST7789, ST7789_135, ILI9163, ILI9481, ILI9486, GC9A01
DATA SSD1306I2C, SSD1306I2C32, SSD1306SPI, ST7920, N5110, end
' Every read of an unreadable panel names the panel.
OPTION LCDPANEL ST7735S
CLS RGB(RED)
DO
  READ s$
  IF s$ = "end" THEN EXIT DO
  ' a quote in DATA is written as '
  FOR i = 1 TO LEN(s$)
    IF MID$(s$, i, 1) = "'" THEN MID$(s$, i, 1) = CHR$(34)
  NEXT
  ON ERROR SKIP
  EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
LOOP
DATA "a = PIXEL(0, 0)", "BLIT READ 1, 0, 0, 4, 4", "BLIT 0, 0, 10, 10, 4, 4", "SAVE IMAGE 'shot'"
DATA "TEXT 0, 0, 'A', , , , , -1", "SPRITE READ 1, 0, 0, 4, 4", "FRAMEBUFFER CREATE", "FRAMEBUFFER COPY N, F"
DATA "end"
' Drawing that needs no reading still works, and a framebuffer reads back.
TEXT 0, 0, "A"
FRAMEBUFFER WRITE F
CLS RGB(GREEN)
TEXT 0, 0, "A", , , , , -1
BLIT READ 1, 0, 0, 4, 4
SPRITE READ 1, 0, 0, 4, 4
PRINT HEX$(PIXEL(0, 0))
FRAMEBUFFER COPY F, N
FRAMEBUFFER WRITE N
BLIT WRITE 1, 20, 20
PRINT "done"
