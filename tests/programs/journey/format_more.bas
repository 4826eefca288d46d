' FORMAT$ and STR$ forms for reports
PRINT FORMAT$(9.9999999, "%g"); "|"; FORMAT$(0.5, "%#g"); "|"; FORMAT$(5, "% d"); "|"; FORMAT$(-5, "%+d")
PRINT FORMAT$(99999.95, "%.1f"); "|"; FORMAT$(9.96, "%.1e"); "|"; FORMAT$(-0.5, "%08.2f"); "|"; FORMAT$(3, "%-+6d|")
PRINT STR$(3.14159, 8, 2, "*"); "|"; STR$(-3.5, -6, 1); "|"; STR$(1234.5, 2, 1); "|"; STR$(0.000123, 0, -3)
PRINT FORMAT$(1E-5, "%G"); "|"; FORMAT$(123456, "%g"); "|"; FORMAT$(1234567, "%g"); "|"; FORMAT$(255, "%08X"); "|"; FORMAT$(-1, "%x")
PRINT FORMAT$(2.5, "%.0f"); "|"; FORMAT$(3.5, "%.0f"); "|"; FORMAT$(2.5, "%d"); "|"; FORMAT$(12, "no pct")
