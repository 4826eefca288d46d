' string toolkit
s$ = "  Hello, PicoMite World  "
PRINT "[" + TRIM$(s$) + "]"
PRINT "[" + TRIM$(s$, " ", "B") + "]"
PRINT "[" + TRIM$("xxabxx", "x", "r") + "]"
t$ = TRIM$(s$, " ", "b")
PRINT UCASE$(t$); " "; LCASE$(t$)
PRINT LEFT$(t$, 5); "|"; RIGHT$(t$, 5); "|"; MID$(t$, 8, 8); "|"; MID$(t$, 8)
PRINT LEN(t$), INSTR(t$, "o"), INSTR(6, t$, "o"), INSTR(t$, "")
PRINT LEFT$("abc", 2.5); LEFT$("abc", 3.5); "|"; MID$("abc", 4); "|"
PRINT STRING$(3, 65); STRING$(2, "xyz"); SPACE$(2); "|"
PRINT ASC("A"), ASC(""), CHR$(66)
PRINT VAL("&hff"), VAL("&O17"), VAL(" 12abc"), VAL("abc"), VAL("-1.5e2")
PRINT FIELD$("a, b ,c", 2, ","); "|"; FIELD$("'a,b',c", 1, ",", "'"); "|"; FIELD$("a,b", 3, ","); "|"
' reverse a string
r$ = ""
FOR i = LEN(t$) TO 1 STEP -1
  r$ = r$ + MID$(t$, i, 1)
NEXT
PRINT r$
' count words
n = 0
FOR i = 1 TO 10
  IF FIELD$(t$, i, " ") <> "" THEN n = n + 1
NEXT
PRINT "words:"; n
PRINT CHOICE(0, "yes", "no"), CHOICE(2, 1, 2)
PRINT BYTE("AB", 2)
PRINT "caf" + CHR$(233); LEN("caf" + CHR$(233))
PRINT MID$("abc", 0)
