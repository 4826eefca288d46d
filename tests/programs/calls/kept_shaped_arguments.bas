' Calls made again and again from one place, with arguments left out and
' whole arrays, give each call its parameters afresh: one left out is 0 or
' empty whatever the last call left in it, an array parameter describes the
' array its call names now (its bounds after ERASE and DIM), and an array
' of a type that no longer fits is refused.
DIM INTEGER a(2)
DIM s$(1)
SUB Three(x%, y%, z%)
  PRINT x%; y%; z%;
  y% = y% + 7 : z% = 0
END SUB
SUB Words(a$, b$)
  PRINT " [" + a$ + "][" + b$ + "]";
  b$ = b$ + "left" : a$ = a$ + "left"
END SUB
SUB Show(v%(), n%)
  PRINT "show"; BOUND(v%()); v%(BOUND(v%())); n%
  v%(0) = v%(0) + n%
  IF n% > 1 THEN Show v%(), n% - 1
END SUB
FUNCTION Total(t$(), w$)
  Total = LEN(t$(0) + t$(1) + w$)
  t$(1) = t$(1) + "x"
  w$ = "gone"
END FUNCTION
FOR i% = 1 TO 3
  Three i%, , 3
  Words , "b"
  Words "a",
  PRINT
  Show a(), 2
  PRINT Total(s$(), ); Total(s$(), "yz")
NEXT i%
PRINT a(0); " "; s$(1)
FOR i% = 1 TO 2
  ERASE a
  DIM INTEGER a(i% + 4)
  a(i% + 4) = i%
  Show a(), 1
NEXT i%
ERASE a
DIM FLOAT a(3)
FOR i% = 1 TO 2
  ON ERROR SKIP
  Show a(), 1
  PRINT MM.ERRMSG$
NEXT i%
' A later argument that makes the array again: the call binds the new one.
ERASE a
DIM INTEGER a(1)
FUNCTION Redo(n%)
  ERASE a
  DIM INTEGER a(n% + 1)
  a(n% + 1) = 10 * n%
  Redo = n%
END FUNCTION
FOR i% = 1 TO 3
  Show a(), Redo(i%)
NEXT i%
