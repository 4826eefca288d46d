' A STATIC that opens its routine keeps its records with the routine's frame
' between calls: the value, a string, an array and the initial value stay
' the store's through calls in a row, calls of other routines at the same
' level, recursion, CLEAR, ERASE, REDIM and a second run of the statement.
n = 100
FOR i% = 1 TO 3 : Tally i% : NEXT
Other
Tally 10
PRINT "global n"; n
PRINT Nest(3); Nest(2)
FOR i% = 1 TO 2 : Twice : NEXT
FOR i% = 1 TO 3 : Grow : NEXT
FOR i% = 1 TO 2 : Gone : NEXT
FOR i% = 1 TO 2 : AfterLocal : LocalAfter : NEXT
CLEAR
n = 7
Tally 1
PRINT "after CLEAR n"; n
SUB Tally k%
  STATIC n = 5, s$, a%(3)
  STATIC INTEGER m = n + 1
  n = n + k% : s$ = s$ + "x" : a%(k% MOD 4) = a%(k% MOD 4) + k% : m = m + 1
  PRINT n; " "; s$; a%(1); a%(2); a%(3); m
END SUB
SUB Other
  LOCAL n
  n = -1
  PRINT "other"; n
END SUB
FUNCTION Nest(d%)
  STATIC calls%
  calls% = calls% + 1
  IF d% > 0 THEN Nest = Nest(d% - 1) + 0 ELSE Nest = calls%
END FUNCTION
SUB Twice
  STATIC t%
again:
  STATIC u%
  t% = t% + 1 : u% = u% + 10
  IF t% MOD 2 = 1 THEN GOTO again
  PRINT "twice"; t%; u%
END SUB
SUB Grow
  STATIC g%(1)
  g%(1) = g%(1) + 1
  REDIM PRESERVE g%(BOUND(g%()) + 1)
  PRINT "grow"; BOUND(g%()); g%(1)
END SUB
SUB Gone
  STATIC e%(2), f%
  e%(1) = e%(1) + 1 : f% = f% + 1
  PRINT "gone"; e%(1); f%
  ERASE e%()
END SUB
SUB AfterLocal
  LOCAL q%
  STATIC w%
  w% = w% + 1 : q% = q% + 1
  PRINT "after local"; w%; q%
END SUB
SUB LocalAfter
  STATIC w%
  LOCAL q%
  w% = w% + 2 : q% = q% + 1
  PRINT "local after"; w%; q%
END SUB
