' Sums of texts that stand as operands: of text functions, of LEN, ASC,
' VAL and INSTR, of comparisons, and as the first text of a sum; nested,
' with string elements and functions among them. Each is met in a loop so
' that it runs again from its decoded form, and the errors they raise there
' as the first time.
s$ = "the quick brown fox" : t$ = "dog" : pad$ = "          "
DIM w$(3)
w$(1) = "one" : w$(2) = "two" : w$(3) = "three"
FOR k% = 1 TO 3
  a$ = LEFT$(w$(k%) + pad$, 7) + "|" + RIGHT$(pad$ + STR$(k% * 37), 5) + "|"
  b$ = UCASE$(t$ + "-" + w$(k%)) + LCASE$("AB" + CHR$(64 + k%))
  c$ = MID$(s$ + t$, 17, k% + 2) + MID$(t$ + (s$ + t$), k%)
  PRINT a$; " "; b$; " "; c$
  PRINT LEN(s$ + t$ + w$(k%)); ASC(w$(k%) + t$); VAL(STR$(k%) + "5" + ".5"); INSTR(s$ + t$, "x" + t$)
  PRINT INSTR(k%, t$ + s$, "o" + ""); s$ + t$ = "the quick brown foxdog"; t$ + w$(k%) > "dogs"
  d$ = LEFT$(s$, k%) + RIGHT$(t$, k%) : e$ = (t$ + w$(k%)) + (w$(k%) + t$)
  PRINT d$; " "; e$
  ' (deeper than the text stack: the general way gives the same)
  f$ = LEFT$(t$ + LEFT$(w$(k%) + LEFT$(s$ + LEFT$(t$ + UCASE$(t$ + w$(k%)), 9), 12), 15), 18)
  PRINT f$
NEXT k%
long$ = STRING$(200, "z")
FOR k% = 1 TO 2
  g$ = "-"
  ON ERROR SKIP
  g$ = LEFT$(long$ + long$, 3)
  PRINT MM.ERRNO; " "; MM.ERRMSG$; " ["; g$; "]"
  ON ERROR SKIP
  n% = LEN(long$ + s$ + s$ + s$)
  PRINT MM.ERRNO; " "; MM.ERRMSG$; n%
  ON ERROR SKIP
  g$ = UCASE$(t$ + k%)
  PRINT MM.ERRNO; " "; MM.ERRMSG$; " ["; g$; "]"
  ON ERROR SKIP
  g$ = LEFT$(t$ + w$(k% + 5), 3)
  PRINT MM.ERRNO; " "; MM.ERRMSG$; " ["; g$; "]"
  ON ERROR SKIP
  IF s$ + long$ + long$ = "" THEN PRINT "?"
  PRINT MM.ERRNO; " "; MM.ERRMSG$
  g$ = LEFT$(long$ + s$, 202) + RIGHT$(s$ + t$, 2) + w$(k%)
  PRINT LEN(g$); " "; RIGHT$(g$, 8)
NEXT k%
