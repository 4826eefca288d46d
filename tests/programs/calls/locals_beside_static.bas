' A routine with LOCALs and a STATIC, called again and again: each call
' starts its LOCALs empty, the STATIC keeps its value across calls, and a
' STATIC array changed in the call, a parameter and a global of a LOCAL's
' name stay as they should.
g% = 50
SUB tally(n%)
  LOCAL g%, s$
  STATIC count%, seen%(3)
  PRINT "in"; g%; "["; s$; "]"; count%;
  g% = n% * 2 : s$ = STR$(n%) : count% = count% + n% : seen%(n% MOD 4) = seen%(n% MOD 4) + 1
  PRINT " now"; g%; " "; s$; count%; seen%(0); seen%(1); seen%(2); seen%(3)
END SUB
FOR i% = 1 TO 5 : tally i% : NEXT
PRINT "global"; g%
' recursing, each depth with its own LOCALs and the one STATIC
SUB deep(d%)
  LOCAL k%
  STATIC calls%
  calls% = calls% + 1 : k% = k% + d%
  IF d% < 3 THEN deep d% + 1
  PRINT "depth"; d%; k%; calls%
END SUB
deep 1 : deep 2
