' Names of built-ins read without brackets too (PI, POS, RND...) are no
' variable names: reading one back would call the built-in. DIR$ and MAX take
' brackets, so without one they are variables. TIMER, DATE$ and TIME$ keep
' their own statements; names that only start like a built-in are variables.
TIMER = 0 : DATE$ = "01-02-2024" : PRINT DATE$
x = PI * 2 : position = 1 : pos2 = 2 : rndx$ = "r" : PRINT x > 6; position; pos2; " "; rndx$
ON ERROR IGNORE
DO
  READ c$
  IF c$ = "" THEN EXIT DO
  ' A ' in the table stands for a double quote.
  FOR i = 1 TO LEN(c$)
    IF MID$(c$, i, 1) = "'" THEN MID$(c$, i, 1) = CHR$(34)
  NEXT
  ON ERROR CLEAR
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
LOOP
ON ERROR ABORT
DATA "DIM dir$", "dir$ = 'N'", "pos = 1", "pi = 3", "rnd = 2", "DIM inkey$", "cwd$ = 'A:'", "UseLocal"
DATA "DIM pos(3)", "DIM INTEGER max", "DIM timer", "MM.HRES = 5", "MM.ONEWIRE = 1", "CountWithPos"
DATA "Show 1", "ShowText 'x'", "CONST pi = 3"
DATA ""
INPUT "Name"; inkey$
PRINT "unreached"

SUB Show(pos)
  PRINT pos
END SUB

SUB ShowText(dir$)
  PRINT dir$
END SUB

SUB UseLocal
  LOCAL pos
END SUB

SUB CountWithPos
  FOR pos = 1 TO 2 : EXIT SUB : NEXT
END SUB
