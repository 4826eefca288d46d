' Searches whose bounded repetitions keep thousands of paths open are
' refused by name at once, on a string and on a long string, whatever the
' text's length; the same repetitions in an ordinary search still match.
DIM s$(2) = (STRING$(253, "a") + "cb", STRING$(128, "a") + "cb", STRING$(30, "a") + "cb")
DIM l%(300)
FOR k = 1 TO 8 : LONGSTRING APPEND l%(), STRING$(250, "a") : NEXT
LONGSTRING APPEND l%(), "cb"
DO
  READ p$ : IF p$ = "" THEN EXIT DO
  PRINT p$
  FOR k = 0 TO 3
    ON ERROR SKIP
    IF k < 3 THEN r = INSTR(s$(k), p$, n) ELSE r = LINSTR(l%(), p$, 1, n)
    IF MM.ERRNO THEN PRINT "  "; MM.ERRMSG$ ELSE PRINT r; n
  NEXT
LOOP
PRINT INSTR("x aaab", "\(a\{1,3\}\)\{1,200\}b", n); n
PRINT INSTR("xy ababab.", "\(\(ab\)\{1,9\}\)\{1,9\}\.", n); n
DATA "\(a\?\)\{0,255\}\(a\?\)\{0,255\}\(a\?\)\{0,255\}b"
DATA "a\(a\{0,255\}\)\{0,255\}b"
DATA "a\(\(a*\)\{1,40\}\)\{1,40\}b"
DATA "a\(\(a\{1,9\}\)\{1,9\}\)\{1,9\}b"
DATA "\(a\{1,3\}\)\{1,200\}b"
DATA ""
