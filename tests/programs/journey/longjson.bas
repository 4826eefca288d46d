' parse a weather reply held in a long string
OPTION BASE 0
DIM buf%(64)
LONGSTRING APPEND buf%(), "{" + CHR$(34) + "city" + CHR$(34) + ": " + CHR$(34) + "Oslo" + CHR$(34) + ", "
LONGSTRING APPEND buf%(), CHR$(34) + "temps" + CHR$(34) + ": [3.5, -1, 7],"
LONGSTRING APPEND buf%(), CHR$(34) + "wind" + CHR$(34) + ": {" + CHR$(34) + "dir" + CHR$(34) + ": " + CHR$(34) + "N\u0045" + CHR$(34) + ", " + CHR$(34) + "kmh" + CHR$(34) + ": 12}}"
PRINT LLEN(buf%())
PRINT JSON$(buf%(), "city"); " "; JSON$(buf%(), "temps[1]"); " "; JSON$(buf%(), "wind.dir")
PRINT VAL(JSON$(buf%(), "wind.kmh")) * 2
PRINT "["; JSON$(buf%(), "temps[3]"); "]["; JSON$(buf%(), "City"); "]"
PRINT JSON$(buf%(), "temps")
PRINT LINSTR(buf%(), "Oslo"), LGETBYTE(buf%(), 0), LGETSTR$(buf%(), 2, 6)
DIM s%(4), t%(4)
LONGSTRING APPEND s%(), "abc"
LONGSTRING REPLACE s%(), "XY", 3
LONGSTRING PRINT s%();
PRINT "|"
LONGSTRING COPY t%(), s%()
LONGSTRING UCASE t%()
PRINT LCOMPARE(s%(), t%()), LCOMPARE(t%(), s%()), LLEN(t%())
LONGSTRING TRIM t%(), 1
LONGSTRING PRINT t%()
p = LINSTR(buf%(), "-\?[0-9]\+", 1, sz)
PRINT p, sz, LGETSTR$(buf%(), p, sz)
LONGSTRING APPEND s%(), STRING$(29, "z")
