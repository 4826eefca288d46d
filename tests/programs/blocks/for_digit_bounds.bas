' FORs whose bounds are digits alone, entered again and again: the kept
' values stored as any store would store them, into each kind of variable
' and element, loops that do not run, and bounds no integer literal keeps
DIM a%(3), b(2, 2)
CONST c = 1
FOR r% = 1 TO 2
  FOR i% = 1 TO 3 : PRINT i%; : NEXT
  FOR x = 2 TO 10 STEP 3 : PRINT x; : NEXT x
  FOR i% = 3 TO 1 : PRINT "never"; : NEXT
  PRINT i%;
  FOR x = 010 TO 012 : PRINT x; : NEXT
  FOR a%(r%) = 1 TO 2 : PRINT a%(r%); : NEXT
  FOR b(r%, 2) = 5 TO 4 : PRINT "never"; : NEXT
  PRINT b(r%, 2);
  FOR i% = 999999999999999 TO 999999999999999 : PRINT i%; : NEXT
  FOR i% = 9999999999999999 TO 9999999999999999 : PRINT i%; : NEXT
  FOR x = 1 TO 2 STEP 0 : PRINT "s"; x; : EXIT FOR : NEXT
  PRINT
NEXT r%
' inside a FUNCTION called from an expression, and a SUB recursing
PRINT count%(3) + count%(2)
deeper 1
PRINT
' a constant as the loop variable, on each run
ON ERROR IGNORE
FOR r% = 1 TO 2 : FOR c = 1 TO 2 : NEXT : PRINT MM.ERRMSG$ : NEXT r%
ON ERROR ABORT
FUNCTION count%(n%)
  LOCAL k%
  FOR k% = 1 TO 4 : count% = count% + n% : NEXT
END FUNCTION
SUB deeper(d%)
  LOCAL k%
  FOR k% = 1 TO 2
    IF d% < 3 THEN deeper d% + 1
    PRINT d%; k%;
  NEXT
END SUB
