' The LOCALs that open a routine, run at every call: each call starts with
' them empty and its own, a global of the name is seen again after the
' return, a LOCAL cut short or passed over, an erased local array, recursion.
x% = 7 : s$ = "global"
SUB shade(n%)
  LOCAL x%, s$
  LOCAL a%(n%)
  PRINT "in:"; x%; " ["; s$; "]"; BOUND(a%());
  x% = n% * 10 : s$ = STR$(n%) : a%(n%) = n%
  PRINT " set:"; x%; " "; s$; a%(n%)
END SUB
FOR i% = 1 TO 3 : shade(i%) : NEXT
PRINT "out:"; x%; " "; s$
' recursion: each call its own
FUNCTION depth%(n%)
  LOCAL k%, t$
  k% = n% : t$ = STRING$(n%, "*")
  IF n% > 0 THEN depth% = depth%(n% - 1)
  PRINT k%; " "; t$
  depth% = depth% + k%
END FUNCTION
PRINT depth%(3)
PRINT depth%(2)
' a global seen until the LOCAL runs in that call
SUB late
  PRINT "before:"; x%
  LOCAL x%
  PRINT "after:"; x%
  x% = 99
END SUB
late : late
PRINT x%
' a LOCAL passed over by a jump
SUB skip(jump%)
  IF jump% THEN GOTO over
  LOCAL x%
  x% = 5
over:
  PRINT "x="; x%
  x% = x% + 1
END SUB
skip(0) : skip(1) : skip(0)
PRINT x%
x% = 1 : t$ = "g"
SUB bump
  LOCAL x%, t$
  x% = x% + 1 : t$ = t$ + "L"
  PRINT "bump"; x%; t$
  inner
END SUB
SUB inner
  PRINT "inner sees"; x%; t$
  LOCAL x%
  x% = 50
END SUB
bump : PRINT x%; t$ : bump : x% = x% + 1 : bump : PRINT x%; t$
SUB other
  LOCAL q%
  q% = 3 : PRINT "other"; q%
END SUB
bump : other : bump : other
' a LOCAL cut short by an error
SUB sized(n%)
  LOCAL a%, b%(n%), c%
  a% = 1 : c% = 2
  PRINT "sized"; n%; a%; c%; BOUND(b%())
END SUB
ON ERROR IGNORE
sized(-5)
PRINT MM.ERRNO; " "; MM.ERRMSG$
sized(4) : sized(2)
sized(-1)
PRINT MM.ERRNO
sized(3)
ON ERROR ABORT
' erase a local array inside, then call again
SUB er
  LOCAL v%(3), w$(2)
  v%(1) = v%(1) + 1 : w$(1) = w$(1) + "w"
  PRINT "er"; v%(1); w$(1)
  ERASE v%
END SUB
er : er : er
' a function with locals in an expression twice
FUNCTION f%(a%)
  LOCAL b%, c%
  b% = a% * 2 : c% = b% + 1
  f% = b% + c%
END FUNCTION
PRINT f%(1) + f%(f%(2)), f%(3)
' a local named like a SUB parameter of the caller
SUB outer(k%)
  LOCAL m%
  m% = k% : mid k% : PRINT "outer"; k%; m%
END SUB
SUB mid(k%)
  LOCAL m%
  k% = k% + 1 : m% = -k% : PRINT "mid"; k%; m%
END SUB
outer 5 : outer 6
z% = 9 : mid z% : PRINT z%
