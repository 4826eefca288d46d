' Text functions of text variables and constants and sums of texts, each
' met in a loop so that it runs again from its decoded form: their edge
' cases, and the errors they raise there as the first time.
s$ = "the quick brown fox"
FOR k% = -1 TO 21 STEP 4
  a$ = LEFT$(s$, k%) : b$ = RIGHT$(s$, k% + 0.5) : c$ = MID$(s$, k% + 2, 3) : d$ = MID$(s$, k% + 2)
  PRINT "["; a$; "|"; b$; "|"; c$; "|"; d$; "]"
NEXT k%
FOR k% = 1 TO 3
  t$ = s$ : t$ = LEFT$(t$, 9) : u$ = "AbC" + STR$(k%) : u$ = LCASE$(u$) + UCASE$(u$)
  PRINT t$; " "; u$; " "; CHR$(64 + k%); LEN(t$ + u$); ASC(u$); ASC("")
NEXT k%
' INSTR of two texts, from a start (whole, rounded to even, below 1, past
' the end), and the regular-expression search of three with its size.
p% = 0
FOR k% = 1 TO 5
  p% = INSTR(p% + 1, s$, " ")
  q% = INSTR(k% * 2.5, s$, "o") : r% = INSTR(-3, s$, "t") + INSTR(s$, "") + INSTR(99, s$, "x")
  PRINT p%; q%; r%;
NEXT k%
PRINT
FOR k% = 1 TO 2
  z% = INSTR(s$, "b.o", size%)
  PRINT z%; size%
NEXT k%
' VAL of short decimals and of the other forms.
DATA "1234.5", " -0.25 ", "-0.0", ".5", "5.", "+.5", "0.1", "1e3", "12.5abc", "123456789012345.6", "&HFF", "x"
FOR k% = 1 TO 12
  READ v$
  x = VAL(v$)
  PRINT x;
NEXT k%
PRINT
PRINT VAL("0.1") + VAL("0.2") = 0.1 + 0.2; VAL("2.675") * 100
' VAL of short decimals is the number their text reads as in a program.
RANDOMIZE 7
bad% = 0
FOR k% = 1 TO 3000
  w$ = STR$(INT(RND * 10 ^ INT(RND * 9)))
  f$ = MID$(STR$(INT(RND * 10 ^ 9) + 10 ^ 9), 2, 1 + INT(RND * 8))
  v$ = w$ + "." + f$
  IF RND < 0.3 THEN v$ = "-" + v$
  IF VAL(v$) <> EVAL(v$) THEN bad% = bad% + 1
NEXT k%
PRINT bad%
' Errors: raised each run, as the text raises them.
long$ = STRING$(200, "a")
FOR k% = 1 TO 2
  ON ERROR SKIP
  w$ = long$ + s$ + s$ + s$
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  w$ = MID$(s$, k% - 2, 2)
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  w$ = CHR$(255 + k%)
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  n% = LEN(k%)
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  w$ = LEN(s$)
  PRINT MM.ERRMSG$
NEXT k%
