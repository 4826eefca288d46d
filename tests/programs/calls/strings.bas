' String functions: slicing, searching with and without regular expressions.
S$ = "The quick brown fox"
PRINT LEFT$(S$, 3); "|"; RIGHT$(S$, 3); "|"; MID$(S$, 5, 5); "|"; MID$(S$, 17)
PRINT INSTR(S$, "o"); INSTR(14, S$, "o"); INSTR(S$, "cat")
L = 0
P = INSTR(S$, "b[a-z]\+", L)
PRINT P; L; " "; MID$(S$, P, L)
DIM M(2)
P = INSTR(1, S$, "q.*k", M(1))
PRINT P; M(1)
PRINT FIELD$("name, age , city", 2, ","); "|"; FIELD$("a;'b;c';d", 2, ";", "'")
PRINT TRIM$("  pad  "); "|"; TRIM$("--x--", "-", "B"); "|"; TRIM$("--x--", "-", "r")
PRINT STRING$(3, "*"); SPACE$(2); STRING$(2, 66); CHR$(33)
PRINT UCASE$("mixed Case"); " "; LCASE$("MIXED Case")
PRINT VAL("&HFF"); VAL("3.5e1xyz"); VAL("  -7 ")
PRINT ASC("A"); LEN(S$); BYTE(S$, 1)
PRINT CHOICE(LEN(S$) > 10, "long", "short")
PRINT MAX(1, 5, 3); MIN(4, -2); BIT(6, 1); CINT(2.5); INT(-0.5); FIX(-0.5)
