' Every LONGSTRING statement changes only the part it touches, in place; what
' it leaves must read as before: a length written into the first element by
' hand, a source that is the destination itself, a change refused for want
' of room, and an array a FUNCTION among the arguments took away.
DIM s%(4), t%(2)
LONGSTRING APPEND s%(), "hello"
s%(0) = 3
PRINT LLEN(s%()); " "; LGETSTR$(s%(), 1, 10)
LONGSTRING APPEND s%(), "p!"
LONGSTRING PRINT s%()
s%(0) = 7
PRINT LLEN(s%()); LGETBYTE(s%(), 5); LGETBYTE(s%(), 6)
LONGSTRING RESIZE s%(), 2
LONGSTRING CONCAT s%(), s%()
LONGSTRING CONCAT s%(), s%()
LONGSTRING PRINT s%()
LONGSTRING MID s%(), s%(), 2, 3
LONGSTRING PRINT s%()
LONGSTRING REPLACE s%(), "XYZ", 3
LONGSTRING SETBYTE s%(), 0, 97
LONGSTRING PRINT s%()
LMID(s%(), 2, 1) = "--"
LONGSTRING PRINT s%()
LONGSTRING TRIM s%(), 2
LONGSTRING UCASE s%()
LONGSTRING PRINT s%()
' t%() holds 16 characters: a change that would pass that leaves the text.
LONGSTRING LOAD t%(), 99, "0123456789abcdef"
ON ERROR SKIP : LONGSTRING APPEND t%(), "g"
PRINT MM.ERRMSG$
ON ERROR SKIP : LONGSTRING REPLACE t%(), "xyz", 15
PRINT MM.ERRMSG$
ON ERROR SKIP : LMID(t%(), 16) = "xy"
PRINT MM.ERRMSG$
LONGSTRING PRINT t%()
PRINT LINSTR(t%(), "9a"); LINSTR(t%(), "9a", 11); LINSTR(t%(), "[a-f]\+", 3, n); n
LONGSTRING REPLACE t%(), "XY", 15
LONGSTRING PRINT t%()
ON ERROR SKIP : LONGSTRING APPEND t%(), gone$()
PRINT MM.ERRMSG$
FUNCTION gone$()
  ERASE t%
  gone$ = "x"
END FUNCTION
