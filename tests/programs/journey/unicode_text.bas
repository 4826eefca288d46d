' accented text in UTF-8 is its bytes: lengths, case and regular expressions count bytes, as on the boards
s$ = "naïve café ünïcode"
PRINT LEN(s$), UCASE$(s$)
p = INSTR(s$, "café", n) : PRINT p, n
p = INSTR(s$, "[é]", n) : PRINT p, n
p = INSTR(s$, "ü\w\+", n) : PRINT p, n, MID$(s$, p, n)
p = INSTR(8, s$, ".", n) : PRINT p, n
p = INSTR(s$, "é") : PRINT p
PRINT FIELD$(s$, 2, " "), LEFT$(s$, 3), RIGHT$(s$, 4)
PRINT ASC("é"), CHR$(233) = "é"
SORT s$
