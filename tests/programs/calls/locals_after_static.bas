' LOCAL and STATIC statements opening a routine together, in either order:
' each call's LOCALs start empty, its STATICs keep their values, a global of
' the same name stays untouched, and recursion, a call of another routine
' at the same level and a failed LOCAL under ON ERROR SKIP change none of it.
b% = 1000 : t$ = "global"
DIM h%(2)
FOR i% = 1 TO 3 : Mixed i% : NEXT
PRINT "globals"; b%; " "; t$
FOR i% = 1 TO 2 : Other : Mixed 10 : NEXT
PRINT Depth(3)
PRINT Depth(2)
FOR i% = 1 TO 3 : Shaky i% : NEXT
PRINT "globals"; b%; " "; t$; h%(1)
SUB Mixed k%
  STATIC n%
  LOCAL b%, t$
  STATIC s$
  LOCAL h%(3)
  n% = n% + k% : s$ = s$ + "s"
  PRINT "mixed"; b%; " ["; t$; "]"; h%(1); n%; " "; s$
  b% = k% : t$ = "local" : h%(1) = k%
END SUB
SUB Other
  LOCAL n%, b%
  PRINT "other"; n%; b%
  n% = 5 : b% = 6
END SUB
FUNCTION Depth(d%)
  LOCAL v%
  STATIC c%
  LOCAL w$
  c% = c% + 1 : v% = d% : w$ = w$ + "w"
  IF d% > 0 THEN Depth = Depth(d% - 1) + v% * 10 ELSE Depth = c%
  PRINT "depth"; d%; v%; c%; " "; w$
END FUNCTION
SUB Shaky k%
  STATIC m%
  ON ERROR SKIP
  LOCAL q%(k% - 2)
  PRINT "error"; MM.ERRNO <> 0;
  LOCAL r%
  m% = m% + 1 : r% = r% + k%
  PRINT " shaky"; m%; r%
END SUB
