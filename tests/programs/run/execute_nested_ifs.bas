' EXECUTE of nested single-line IFs: as many as may nest (256) run; one more
' is refused before it starts, whatever its conditions, as is a text whose
' IFs' copies of the rest would together pass 16777216 characters.
s$ = ""
FOR i = 1 TO 256 : s$ = s$ + "IF 1 THEN " : NEXT
EXECUTE s$ + "PRINT 256"
ON ERROR SKIP
EXECUTE "IF 0 THEN " + s$ + "PRINT 257"
PRINT MM.ERRMSG$
t$ = "IF 1 THEN IF 1 THEN IF 1 THEN PRINT " + CHR$(34) + STRING$(6000000, "x") + CHR$(34)
ON ERROR SKIP
EXECUTE t$
PRINT MM.ERRMSG$
EXECUTE "IF 1 THEN IF 1 THEN PRINT LEN(" + CHR$(34) + STRING$(6000000, "x") + CHR$(34) + ")"
