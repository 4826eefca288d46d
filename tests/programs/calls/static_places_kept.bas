' A routine's STATIC variables stay the store's through calls whose
' arguments change between variables and values (so its by-reference
' parameters differ from call to call), through a STATIC passed on by
' reference to another routine and changed there, and through a caller
' variable of the same name.
a% = 1 : b% = 2 : c% = 5
Mix a%, b%
Mix 10, b%
Mix a%, 20
Mix 30, 40
Mix b%, a%
PRINT "a b"; a%; b%
FOR i% = 1 TO 3 : Pass : NEXT
c% = 100
FOR i% = 1 TO 2 : Pass : NEXT
PRINT "c"; c%
SUB Mix x%, y%
  STATIC c%, t$
  c% = c% + 1 : t$ = t$ + "*"
  x% = x% + 1 : y% = y% + 100
  PRINT c%; " "; t$; x%; y%
END SUB
SUB Pass
  STATIC c%, s$
  Bump c%, s$
  Bump c%, s$
  PRINT "pass"; c%; " "; s$
END SUB
SUB Bump v%, w$
  v% = v% + 1 : w$ = w$ + "+"
END SUB
