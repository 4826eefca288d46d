' SLICE and INSERT between arrays of the same kind but another number type
' (floats rounded into integers), of strings, with elements never written,
' under OPTION BASE 1, and with an index that makes a variable on its way.
OPTION BASE 1
DIM a(3, 2), v%(3), s$(2, 3) LENGTH 4, w$(3), b%(2, 2, 2), c%(2)
FUNCTION idx(k)
  newvar = k
  idx = k
END FUNCTION
FOR pass% = 1 TO 2
  a(1, 2) = 1.5 * pass% : a(2, 2) = -2.5 : a(3, 2) = 7.49
  MATH SLICE a(), , 2, v%()
  PRINT v%(1); v%(2); v%(3);
  v%(2) = 100 + pass%
  MATH INSERT a(), , 1, v%()
  PRINT a(1, 1); a(2, 1); a(3, 1)
  s$(2, 1) = "ab" + STR$(pass%)
  MATH SLICE s$(), 2, , w$()
  PRINT "[" + w$(1) + "|" + w$(2) + "|" + w$(3) + "]";
  w$(3) = "xyz"
  MATH INSERT s$(), 1, , w$()
  PRINT s$(1, 3); s$(1, 1)
  b%(1, 2, 2) = 9 * pass%
  MATH SLICE b%(), idx(1), , idx(2), c%()
  PRINT c%(1); c%(2); newvar
  MATH INSERT b%(), , idx(2), 1, c%()
  PRINT b%(1, 2, 1); b%(2, 2, 1)
NEXT
