' A routine's LOCAL arrays start afresh at every call: zeros and empty
' texts, the values and LENGTH the LOCAL gives, the bounds it gives now.
FOR k = 1 TO 3 : fill k : NEXT k
FOR k = 1 TO 3 : sized k : NEXT k
nest 3
' A LENGTH broken on a later call is refused there.
ON ERROR IGNORE
long "abcd"
long "abcdefgh"
PRINT MM.ERRMSG$
ON ERROR ABORT
long "ab"
SUB fill(n)
  LOCAL a%(4), f(2, 2), s$(3) LENGTH 6, v%(2) = (7, 8, 9)
  PRINT "call"; n; ":"; a%(1); a%(4); f(1, 2); " ["; s$(1); s$(3); "]"; v%(0); v%(1); v%(2)
  a%(1) = n * 100 : a%(4) = -n : f(1, 2) = n / 2
  s$(1) = "x" + STR$(n) : s$(3) = "end"
  v%(1) = 0
  PRINT "  set"; a%(1); a%(4); f(1, 2); " ["; s$(1); s$(3); "]"; v%(0); v%(1); v%(2)
END SUB
SUB sized(n)
  LOCAL b(n)
  b(n) = n
  PRINT "b"; BOUND(b()); b(n); b(0)
END SUB
SUB nest(n)
  LOCAL c%(3)
  c%(n) = n
  IF n > 0 THEN nest n - 1
  PRINT "c"; n; ":"; c%(0); c%(1); c%(2); c%(3)
END SUB
SUB long(t$)
  LOCAL w$(1) LENGTH 5
  w$(1) = t$
  PRINT "w "; w$(1); LEN(w$(0))
END SUB
