' Built-ins the program could own, byte packing, CWD$ and string functions
' in indexes, each run several times so later runs use what was decoded.
DIM q%(40), p$(9)
FOR k = 0 TO 9: p$(k) = "P" + STR$(k): NEXT
w$ = "ABCD": o$ = "x123456789": b$ = "c"
FOR i% = 1 TO 4
  s$ = SPACE$(i%) + "hi" + STRING$(i% - 1, "*")
  PRINT "[" + TRIM$(s$) + "]"; "[" + TRIM$(s$, "* ", "B") + "]"; "[" + TRIM$(s$, " ", "L") + "]";
  PRINT BASE$(3, i% * 7); " "; BASE$(16, i% * 300, 4); " ";
  v$ = BIN2STR$(INT16, i% * 257 - 600)
  PRINT LEN(v$); ASC(v$); STR2BIN(INT16, v$); STR2BIN(UINT16, v$, BIG); ASC(BIN2STR$(UINT32, i%, BIG));
  PRINT " "; CWD$ = CWD$; LEN(CWD$) > 0
  r = q%(ASC(b$) - 90 + i%)
  q%(ASC(b$) - 90 + i%) = r + i%
  q%(VAL(MID$(o$, i% + 1, 1)) + 20) = i% * 3
  t$ = t$ + p$(VAL(MID$(o$, i% + 1, 1))) + ", "
  y$ = LEFT$(w$, 2) + p$(ASC(MID$(w$, i%)) - 64)
  z = dbl(i%) + LEN(bang$(w$ + STR$(i%)))
  SELECT CASE TRIM$(s$, "*", "R")
    CASE " hi": PRINT "one ";
    CASE "  hi": PRINT "two ";
    CASE ELSE: PRINT "more ";
  END SELECT
  PRINT r; q%(9 + i%); q%(20 + i%); y$; z
NEXT
PRINT t$
' Errors in the decoded forms keep their text.
FOR i% = 1 TO 3
  ON ERROR SKIP
  n = STR2BIN(INT8, LEFT$("xyz", i%))
  PRINT i%; n; " "; MM.ERRMSG$
  ON ERROR SKIP
  n = q%(ASC(MID$("A%", i%)))
  PRINT i%; n; " "; MM.ERRMSG$
  ON ERROR SKIP
  u$ = BASE$(i% * 20, 5)
  PRINT i%; " "; u$; " "; MM.ERRMSG$
NEXT
' The program's own array of a built-in's name, made after the first run.
FOR i% = 1 TO 3
  ON ERROR SKIP
  PRINT TRIM$(1); " ";
  PRINT MM.ERRMSG$
  IF i% = 1 THEN DIM TRIM$(2) = ("own", "array", "here")
NEXT
FUNCTION dbl(a%)
  dbl = a% * 2
END FUNCTION
FUNCTION bang$(a$)
  bang$ = a$ + "!"
END FUNCTION
