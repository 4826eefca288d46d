' A long string is its integer array: the first element holds the length
' and the bytes follow, eight to an element, low byte first. Elements,
' PEEK and POKE see and change the same bytes as the LONGSTRING statements.
DIM s%(4)
s%(1) = &H4847464544434241 : s%(2) = &H2A
s%(0) = 9
PRINT LLEN(s%()); " "; LGETSTR$(s%(), 1, 20); " "; LINSTR(s%(), "*")
LONGSTRING APPEND s%(), "xyz"
PRINT HEX$(s%(2)); " "; s%(0)
a% = PEEK(VARADDR s%())
PRINT PEEK(BYTE a% + 8); PEEK(BYTE a% + 17); PEEK(INTEGER a%)
POKE BYTE a% + 9, ASC("b")
POKE INTEGER a%, 4
LONGSTRING PRINT s%()
' A shorter long string leaves zeros: a longer length written by hand
' reads them, and elements wholly past the end are 0.
DIM r%(3)
LONGSTRING APPEND r%(), "abcdefghijkl"
LONGSTRING RESIZE r%(), 2
PRINT r%(1); r%(2);
r%(0) = 12
FOR i = 0 TO 11 : PRINT LGETBYTE(r%(), i); : NEXT : PRINT
' The same after a length lowered by hand: the next change clears the rest.
LONGSTRING APPEND r%(), "XYZW"
r%(0) = 3
LONGSTRING APPEND r%(), ""
r%(0) = 6
FOR i = 0 TO 5 : PRINT LGETBYTE(r%(), i); : NEXT : PRINT
' The room is the bytes after the first element, whatever the base.
DIM t%(2)
LONGSTRING APPEND t%(), "0123456789abcde"
LONGSTRING APPEND t%(), "f"
PRINT HEX$(t%(2))
ON ERROR SKIP : LONGSTRING APPEND t%(), "g"
PRINT MM.ERRMSG$
' The bytes stay with the array: REDIM PRESERVE, VAR SAVE and a SUB that
' takes the array see them.
REDIM PRESERVE t%(3)
LONGSTRING APPEND t%(), "ghij"
LONGSTRING PRINT t%()
VAR SAVE t%()
ERASE t%
VAR RESTORE
PRINT LLEN(t%()); " "; LGETSTR$(t%(), 15, 6)
show t%()
SUB show(u%())
  LONGSTRING UCASE u%()
  PRINT LGETSTR$(u%(), 9, 12); u%(0)
END SUB
