' Built-ins read without brackets (PI, POS, RND, INKEY$, DATE$, TIME$, CWD$,
' TIMER, the MM. values) stay refused as variables, and every built-in as an
' array: the name would read as the built-in.
ON ERROR IGNORE
DO
  READ c$
  IF c$ = "" THEN EXIT DO
  ON ERROR CLEAR
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
LOOP
ON ERROR ABORT
DATA "pi = 3", "DIM pos", "rnd = 1", "DIM inkey$", "CONST time$ = 1", "DIM cwd$", "DIM timer"
DATA "mm.hres = 2", "DIM len(3)", "DIM max(2, 2)", "DIM INTEGER port(4)", "FOR pos = 1 TO 2", "Sum 1"
DATA ""
PRINT "end"

SUB Sum(pi)
END SUB
