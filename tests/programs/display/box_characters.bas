' Fonts 1 and 4 draw code page 437's box lines at CHR$(176) to CHR$(223),
' joined from cell to cell; font 6 has the symbols written with numbers.
SUB ShowRows(x2, y2)
  LOCAL x, y, r$
  FOR y = 0 TO y2
    r$ = ""
    FOR x = 0 TO x2
      IF PIXEL(x, y) THEN r$ = r$ + "#" ELSE r$ = r$ + "."
    NEXT
    PRINT r$
  NEXT
END SUB
CLS
TEXT 0, 0, CHR$(218) + CHR$(196) + CHR$(194) + CHR$(191)
TEXT 0, 12, CHR$(195) + CHR$(196) + CHR$(197) + CHR$(180)
TEXT 0, 24, CHR$(192) + CHR$(196) + CHR$(193) + CHR$(217)
ShowRows 31, 35
CLS
TEXT 0, 0, CHR$(201) + CHR$(205) + CHR$(187) + CHR$(219) + CHR$(177), , 4
TEXT 0, 16, CHR$(200) + CHR$(205) + CHR$(188) + CHR$(220) + CHR$(176), , 4
ShowRows 49, 31
CLS
TEXT 0, 0, "-1.5=+:`", , 6
DIM lit(7)
FOR c = 0 TO 7
  FOR y = 0 TO 49
    FOR x = c * 32 TO c * 32 + 31
      IF PIXEL(x, y) THEN lit(c) = lit(c) + 1
    NEXT
  NEXT
NEXT
PRINT "font 6 pixels:";
FOR c = 0 TO 7 : PRINT lit(c); : NEXT
PRINT
