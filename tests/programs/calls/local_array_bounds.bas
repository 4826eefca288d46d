' A routine's LOCAL arrays take the bounds their expressions give at each
' call: constants, rounded fractions, variables, a FUNCTION's result, and
' bounds refused with the same messages; a name declared with other
' dimensions at another call has only those.
n = 2.5 : m% = 3
FUNCTION twice%(v%)
  twice% = v% * 2
END FUNCTION
SUB shapes(k%)
  LOCAL a%(4), f(1.5), g(n), h%(m% + k%), t$(twice%(k%)), c(1, 2, 3)
  PRINT k%; ":"; BOUND(a%()); BOUND(f()); BOUND(g()); BOUND(h%()); BOUND(t$());
  PRINT " c"; BOUND(c(), 1); BOUND(c(), 2); BOUND(c(), 3); c(1, 2, 3)
  a%(4) = k% : f(1) = k% : c(1, 2, 3) = k%
END SUB
FOR k% = 1 TO 3 : shapes k% : NEXT
SUB either(three%)
  IF three% THEN
    LOCAL w(2, 3, 4)
    PRINT "three"; BOUND(w(), 1); BOUND(w(), 2); BOUND(w(), 3); w(2, 3, 4)
    w(2, 3, 4) = 9
  ELSE
    LOCAL w(5)
    PRINT "one"; BOUND(w()); w(5)
    w(5) = 8
  ENDIF
END SUB
FOR k% = 1 TO 4 : either k% MOD 2 : NEXT
' Bounds refused, at the first call and at later ones; a call between
' them that declares the array.
SUB refused(b$)
  LOCAL q(b$)
END SUB
SUB sized(v)
  LOCAL q%(v)
END SUB
SUB huge(v)
  LOCAL r(v, v)
END SUB
ON ERROR IGNORE
FOR k% = 1 TO 2
  refused "x" : PRINT MM.ERRMSG$
  sized -1 : PRINT MM.ERRMSG$
  huge 1E9 : PRINT MM.ERRMSG$
  huge 1E300 : PRINT MM.ERRMSG$
  sized 3 : huge 2 : refused "2" : PRINT MM.ERRNO
NEXT
