PRINT STR$(3.5, 5); "|"
PRINT STR$(-5, 4, 0, "0")
PRINT STR$(5, -3); STR$(12345, 0, -2)
PRINT FORMAT$(3.14159, "%.2f"); " "; FORMAT$(1E6); " "; FORMAT$(-42, "%05d")
PRINT HEX$(255, 4); " "; BIN$(5, 8); " "; OCT$(8); " "; BASE$(36, 35)
PRINT 1/3; 1E15; 2.5
