c% = 0 : s$ = ""
FOR i% = 1 TO 300000
  s$ = s$ + CHR$(65 + (i% MOD 26))
  IF LEN(s$) > 200 THEN s$ = MID$(s$, 101)
  t$ = STR$(i%)
  c% = c% + INSTR(s$, "XYZ") + VAL(LEFT$(t$, 2)) + ASC(MID$(s$, 1 + (i% MOD LEN(s$)), 1))
NEXT i%
PRINT c%
