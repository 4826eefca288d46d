' scan a log line with regular expressions, then react to keys
line$ = "2026-12-14 temp=21.5C hum=40% ERR:42 warn"
p = INSTR(line$, "[0-9]\+\.[0-9]\+", n)
PRINT p, n, MID$(line$, p, n)
p = INSTR(1, line$, "ERR:\([0-9]\+\)", n)
PRINT p, n, MID$(line$, p + 4, n - 4)
PRINT INSTR(line$, "^[0-9]\{4\}-", n), n
PRINT INSTR(line$, "x\{,2\}q", n), n
PRINT INSTR(30, line$, "[a-z]\+", n), n
PRINT INSTR(line$, "TEMP", n), n
DIM sz(2)
PRINT INSTR(line$, "hum", sz(1)), sz(1)
ON ERROR SKIP
PRINT INSTR(line$, "\(", n)
PRINT LEFT$(MM.ERRMSG$, 26)
ON ERROR SKIP
PRINT INSTR(line$, "b", 5)
PRINT MM.ERRMSG$
' keys typed before the program asked
k$ = ""
DO
  c$ = INKEY$
  IF c$ = "" THEN EXIT DO
  k$ = k$ + c$
LOOP
PRINT "keys: "; k$; LEN(k$)
