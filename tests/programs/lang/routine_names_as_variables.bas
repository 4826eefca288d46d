' A routine's name is no variable's, whatever suffix either is written
' with: the variable is refused where it is made, in every order, and a
' call, the FUNCTION's own result and a label of the name are untouched.
PRINT Map(3); Twice%(4)
ON ERROR IGNORE
DO
  READ c$
  IF c$ = "" THEN EXIT DO
  ON ERROR CLEAR
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
LOOP
ON ERROR ABORT
DATA "map = 5", "map% = 5", "map$ = 5", "DIM map", "DIM map(2)", "CONST map = 1"
DATA "FOR map = 1 TO 2", "PRINT map%", "UseLocal", "Param 1", "show = 1", "twice = 2"
DATA ""
PRINT Map(Map(1)); Twice%(1)
here = 7
GOTO here
PRINT "skipped"
here:
PRINT here
mapped = 1 : PRINT mapped
map = 2
PRINT "unreached"

FUNCTION Map(x)
  Map = x * 2
END FUNCTION

FUNCTION Twice%(n)
  IF n > 1 THEN Twice% = Twice%(n - 1) + 2 ELSE Twice% = 2
END FUNCTION

SUB Show
END SUB

SUB UseLocal
  LOCAL map
END SUB

SUB Param(map)
END SUB
