' A font made with DEFINEFONT, written as the board's font files are:
' 32-bit words of eight hex digits, each word's bytes lowest first.
DEFINEFONT #9
  02410808  ' 8 x 8, from "A", two characters
  66663C18 0066667E ' A
  7C66667C 007C6666 ' B
END DEFINEFONT
FONT 9
PRINT MM.FONTWIDTH; MM.FONTHEIGHT
CLS
TEXT 0, 0, "AB"
FOR y = 0 TO 8
  r$ = ""
  FOR x = 0 TO 16
    IF PIXEL(x, y) THEN r$ = r$ + "#" ELSE r$ = r$ + "."
  NEXT x
  PRINT r$
NEXT y
FONT 9, 2
PRINT MM.FONTWIDTH; MM.FONTHEIGHT
