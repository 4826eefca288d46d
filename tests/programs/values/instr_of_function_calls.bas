' INSTR whose arguments call the program's FUNCTIONs, decoded and run
' several times: the calls' arguments are bound from their text.
FUNCTION w$(a$, b$, n%)
  w$ = a$ + b$ + STR$(n%)
END FUNCTION
FUNCTION at%(s$)
  at% = LEN(s$) - 2
END FUNCTION
a$ = "one" : b$ = "two"
FOR i% = 1 TO 3
  PRINT INSTR(1, w$(a$, b$, i%), "e"); INSTR(w$(b$, a$, i%), "o"); INSTR(at%(w$("x", "ye", i%)), w$("x", "ye", 2), "e")
  PRINT INSTR(i%, w$(a$, w$(b$, a$, 1), i%), "o"), w$(a$, b$, INSTR(b$, "w"))
NEXT
