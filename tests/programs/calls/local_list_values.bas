' A routine's LOCAL arrays given lists of values at each call: numbers turned
' to the array's type as an assignment turns them, values from variables and
' FUNCTIONs, and values refused with the same messages at the first call and
' at later ones.
FUNCTION half(v)
  half = v / 2
END FUNCTION
SUB listed(k%)
  LOCAL v%(4) = (1.5, -2.5, 2 ^ 40, k% / 2, half(k%)), f(2) = (7, 1 / 3, k% * 1.5)
  LOCAL t$(1) = ("a" + STR$(k%), "z")
  PRINT k%; ":"; v%(0); v%(1); v%(2); v%(3); v%(4); f(0); f(1); f(2); " "; t$(0); t$(1)
  v%(0) = 99 : f(2) = 99
END SUB
FOR k% = 1 TO 3 : listed k% : NEXT
SUB wrong(which%)
  IF which% = 1 THEN LOCAL w%(1) = (1, "a")
  IF which% = 2 THEN LOCAL w%(1) = (1, 1E30)
  IF which% = 3 THEN LOCAL w$(1) = ("a", 2)
  IF which% = 4 THEN LOCAL w%(1) = (1, 2, 3)
  IF which% = 5 THEN LOCAL w%(2) = (1, 2)
  PRINT "after"; which%
END SUB
ON ERROR IGNORE
FOR k% = 1 TO 2
  FOR which% = 1 TO 5 : wrong which% : PRINT MM.ERRMSG$ : NEXT
NEXT
