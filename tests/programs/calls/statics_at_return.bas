' What a routine's STATIC variables hold at its return is what its next
' call finds: plain ones, texts, arrays, one made again inside the call,
' beside parameters passed by reference and recursion.
FOR k = 1 TO 3 : count k : NEXT k
v = 10
FOR k = 1 TO 2 : both v : NEXT k
PRINT "v"; v
FOR k = 1 TO 3 : remade k : NEXT k
deep 3
SUB count(n)
  STATIC c%, t$, a%(3)
  c% = c% + n : t$ = t$ + STR$(n) : a%(n) = a%(n) + c%
  PRINT "count"; c%; " "; t$; a%(1); a%(2); a%(3)
END SUB
SUB both(m)
  STATIC s
  s = s + m : m = m + 1
  PRINT "both"; s; m
END SUB
SUB remade(n)
  STATIC r(2)
  PRINT "remade"; BOUND(r()); r(1);
  r(1) = r(1) + n
  REDIM PRESERVE r(n + 2)
  r(n + 2) = 100 * n
  PRINT r(n + 2)
END SUB
SUB deep(n)
  STATIC calls
  calls = calls + 1
  IF n > 0 THEN deep n - 1
  PRINT "deep"; n; calls
END SUB
