' Words the boards' documentation does not reserve belong to the program:
' its variables, arrays and FUNCTIONs may take them, and its own wins over
' the simulator's built-in of that name. The documented words stay refused.
type = INT(RND * 10) + 1 : PRINT type >= 1 AND type <= 10
stepper = 3 : redim = 2 : lmid = 4 : i2clcd = 5 : location = 6 : struct = 7
PRINT stepper; redim; lmid; i2clcd; location; struct
DIM base$(2, 3) : base$(1, 2) = "cell" : PRINT base$(1, 2); LEN(base$(0, 0))
DIM type(2) : type(1) = 8 : type(2) = type(1) + 1 : PRINT type(1); type(2)
PRINT Trim$("xxabcxx", "x")
DIM s%(4) : LONGSTRING APPEND s%(), "hello" : LMID(s%(), 2, 2) = "XY" : PRINT LGETSTR$(s%(), 1, 5)
Try "print = 3"
Try "for = 2"
END

SUB Try(c$)
  ON ERROR SKIP
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
END SUB

' The manual's own example.
FUNCTION Trim$(s$, c$)
  LOCAL a$ = s$
  DO WHILE LEFT$(a$, 1) = c$ : a$ = MID$(a$, 2) : LOOP
  DO WHILE RIGHT$(a$, 1) = c$ : a$ = LEFT$(a$, LEN(a$) - 1) : LOOP
  Trim$ = a$
END FUNCTION
