' A FUNCTION's arguments in an expression: an element passed alone is the
' element itself, and each argument is bound in its turn, so a FUNCTION
' called by a later argument is seen by the ones after it only.
DIM a%(5), s$(3), f!(2)
FOR i% = 1 TO 4
  a%(1) = addto%(a%(1), i%)
  t% = addto%(a%(2), 10)
NEXT i%
PRINT "elements"; a%(1); a%(2); t%
' A string element and a float element, each written through.
FOR i% = 1 TO 3
  n% = grow%(s$(i% MOD 3 + 1), "ab")
  n% = halve%(f!(1), i%)
NEXT i%
PRINT "texts "; s$(1); " "; s$(2); " "; s$(3); " "; f!(1)
' An integer element given to a float parameter is a copy.
a%(3) = 7
PRINT "copy"; scale(a%(3)); a%(3)
' The index is worked out after the FUNCTION before it ran.
n% = 1
PRINT "turn"; pair%(setn%(3), a%(n%)); n%; a%(3)
' A variable before a FUNCTION that changes it: the parameter stands for
' the variable; a float parameter took its value before the change.
x% = 5
FOR i% = 1 TO 3
  PRINT "var"; both%(x%, bump%()); x%; mixed(x%, bump%()); x%
NEXT i%
' Recursion through elements, as a tree's insert does.
DIM nx%(20)
FOR i% = 1 TO 6
  r% = chain%(nx%(1), i%)
NEXT i%
FOR i% = 1 TO 7 : PRINT nx%(i%); : NEXT i%
PRINT
' A FUNCTION as the argument of another, with a variable beside it.
c% = 1
FOR i% = 1 TO 5
  c% = mix%(c%, twice%(i%))
NEXT i%
PRINT "mix"; c%
' An element out of bounds in a later run.
FOR i% = 4 TO 6
  PRINT "bound"; addto%(a%(i%), 1)
NEXT i%

FUNCTION addto%(v%, k%)
  v% = v% + k%
  addto% = v% * 2
END FUNCTION

FUNCTION grow%(t$, more$)
  t$ = t$ + more$
  grow% = LEN(t$)
END FUNCTION

FUNCTION halve%(v!, k%)
  v! = v! + k% / 2
  halve% = k%
END FUNCTION

FUNCTION scale(v)
  v = v * 1.5
  scale = v
END FUNCTION

FUNCTION setn%(k%)
  n% = k%
  a%(k%) = 30 + k%
  setn% = k%
END FUNCTION

FUNCTION pair%(p%, q%)
  q% = q% + 1
  pair% = p% * 100 + q%
END FUNCTION

FUNCTION bump%()
  x% = x% + 100
  bump% = 1
END FUNCTION

FUNCTION both%(v%, w%)
  both% = v% + w%
END FUNCTION

FUNCTION mixed(v, w%)
  mixed = v + w%
END FUNCTION

FUNCTION chain%(link%, k%)
  IF link% = 0 THEN
    link% = k% + 1
  ELSE
    r% = chain%(nx%(link%), k%)
  ENDIF
  chain% = link%
END FUNCTION

FUNCTION twice%(k%)
  twice% = k% * 2
END FUNCTION

FUNCTION mix%(p%, q%)
  mix% = (p% * 31 + q%) MOD 1009
END FUNCTION
