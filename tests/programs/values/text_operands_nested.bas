' Text functions inside others, and comparisons of texts, on the paths
' that work them out without value records: each met in a loop.
s$ = "" : c% = 0
FOR i% = 1 TO 40
  s$ = s$ + CHR$(65 + (i% MOD 26))
  IF LEN(s$) > 30 THEN s$ = MID$(s$, 11)
  t$ = STR$(i% * 7)
  c% = c% + INSTR(s$, "XYZ") + VAL(LEFT$(t$, 2)) + ASC(MID$(s$, 1 + (i% MOD LEN(s$)), 1))
  u$ = LEFT$(UCASE$(LCASE$(s$)), 3) : v$ = RIGHT$(MID$(s$, 2), 2)
  IF u$ < v$ THEN c% = c% + 1
  IF MID$(s$, 1, 1) = "A" OR LEFT$(s$, 2) <> "BC" THEN c% = c% + 2
  c% = c% + (t$ >= "1") + (v$ <= u$) * 3 + LEN(MID$(t$, 2)) + INSTR(2, UCASE$(s$), LEFT$(v$, 1))
NEXT i%
PRINT c%; " "; s$; " "; u$; " "; v$
FOR i% = 1 TO 3
  f$ = STR$(i% / 7) : g$ = STR$(-i% * 1.5E300) : h$ = STR$(i% * 123456789)
  PRINT f$; " "; g$; " "; h$; LEN(STR$(i% / 3))
NEXT i%
FOR k% = 1 TO 2
  ON ERROR SKIP
  n% = ASC(MID$(s$, k% - 1, 1))
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  n% = LEN(CHR$(300)) + k%
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  IF s$ = k% THEN PRINT "no"
  PRINT MM.ERRMSG$
NEXT k%
