' INSTR run many times in each of its forms gives what it gives once: the
' plain search, a start, the regular-expression search with its size
' variable, and the errors of arguments it cannot take.
s$ = "the cat sat on the mat"
FOR i = 1 TO 3
  c% = INSTR(s$, "at") + INSTR(i * 3, s$, "at") * 100
  p = INSTR(s$, "[cms]at", n) : q = INSTR(i * 5, s$, "[cms]at", m)
  PRINT c%; p; n; q; m; INSTR(s$, ""); INSTR(new$, "a"); LEN(new$)
NEXT i
' A variable the search names first, and one of a built-in's shape.
FOR i = 1 TO 2
  PRINT INSTR(fresh$ + "abc", "c"); INSTR(STR$(i * 123), "2")
NEXT i
DIM a$(2)
a$(1) = "xyz"
FOR i = 1 TO 2
  ON ERROR SKIP
  PRINT INSTR(a$(1), "z"); INSTR(a$(), "z")
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  PRINT INSTR(5, "z")
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  PRINT INSTR("z")
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  PRINT INSTR(s$, 5)
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  PRINT INSTR(s$, "a", k%, 1, 2)
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  x = INSTR("aab", "a+", 7)
  PRINT MM.ERRMSG$
NEXT i
