' CALL with a string or a string expression names the SUB to call.
SUB Show(n)
  PRINT "show"; n
END SUB
SUB Twice a, b$
  PRINT a * 2; " "; b$
END SUB
d$ = "Show"
CALL Show 1
CALL d$, 5
CALL "twice", 4, "x"
CALL LEFT$("Showing", 4), 6
DIM names$(1)
names$(0) = "SHOW" : names$(1) = " Twice "
FOR i = 0 TO 1 : CALL names$(i), i + 10 : NEXT
CALL d$
ON ERROR SKIP
CALL "Nothing", 1
PRINT MM.ERRMSG$
ON ERROR SKIP
CALL d$ + "x", 1
PRINT MM.ERRMSG$
ON ERROR SKIP
CALL 12, 1
PRINT MM.ERRMSG$
ON ERROR SKIP
CALL "", 1
PRINT MM.ERRMSG$
