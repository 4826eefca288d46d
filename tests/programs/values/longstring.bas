' Long strings in integer arrays, and JSON$ on one.
DIM s%(4), t%(10)
LONGSTRING APPEND s%(), "abc"
PRINT LLEN(s%()); s%(0); LGETBYTE(s%(), 0)
LONGSTRING PRINT s%();
PRINT "x"
LONGSTRING UCASE s%()
LONGSTRING PRINT s%()
LONGSTRING COPY t%(), s%()
LONGSTRING CONCAT t%(), s%()
LONGSTRING MID s%(), t%(), 3, 2
LONGSTRING PRINT s%()
PRINT LINSTR(t%(), "CA"); LINSTR(t%(), "Z"); LCOMPARE(s%(), t%())
Q$ = CHR$(34)
LONGSTRING CLEAR t%()
LONGSTRING APPEND t%(), "{" + Q$ + "a" + Q$ + ":{" + Q$ + "b" + Q$ + ":[10,20,{" + Q$ + "c" + Q$ + ":" + Q$ + "x\ny" + Q$ + "}]}}"
PRINT LLEN(t%())
DIM j%(20)
LONGSTRING COPY j%(), t%()
PRINT JSON$(j%(), "a.b[1]")
PRINT JSON$(j%(), "a.b[2].c")
PRINT "[" + JSON$(j%(), "a.b[3]") + "]"; "[" + JSON$(j%(), "a.B") + "]"
PRINT BOUND(j%()); BOUND(j%(), 0)
LONGSTRING APPEND s%(), STRING$(40, "z")
