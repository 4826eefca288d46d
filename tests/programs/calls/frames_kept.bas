' A routine called again and again at the same depth: each call starts
' from its own arguments, never from what the last call left.
FOR k = 1 TO 3
  show k * 10
NEXT k
show 7, "x"
show 8
FOR k = 1 TO 2
  PRINT twice(k), twice$("ab")
NEXT k
' A call that makes a LOCAL leaves nothing for the next call.
g = 1
FOR k = 1 TO 3
  maybe k
NEXT k
' Calls in turn with and without an argument bound to a variable.
n = 1
FOR k = 1 TO 3
  bump n
  bump 100
  PRINT "n ="; n
NEXT k
' Recursion: every depth keeps its own frame.
PRINT "fact"; fact(6); fact(3)
SUB show(a, b$)
  PRINT "show"; a; "["; b$; "]"
  a = -1 : b$ = "left"
END SUB
FUNCTION twice(x)
  twice = x * 2
END FUNCTION
FUNCTION twice$(s$)
  twice$ = s$ + s$
END FUNCTION
SUB maybe(v)
  IF v = 2 THEN LOCAL g : g = 5
  PRINT "g"; g; v
END SUB
SUB bump(m)
  m = m + 1
END SUB
FUNCTION fact(f)
  IF f <= 1 THEN fact = 1 ELSE fact = f * fact(f - 1)
END FUNCTION
