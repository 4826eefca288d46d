' Sums and comparisons read again in another scope: a LOCAL that shadows a
' global, each level of a recursion, a local of another type per call.
x = 10
SUB shadow(own)
  IF own THEN LOCAL x : x = 5
  PRINT x + 1; x * 2 > 15
END SUB
shadow 0 : shadow 1 : shadow 0
SUB down(n%)
  LOCAL k% = n% * 10
  IF n% > 0 THEN down n% - 1
  PRINT n% * 2 + k%; k% MOD 7 = n%
END SUB
down 3
SUB kinds(asText)
  IF asText THEN LOCAL v AS STRING : v = "ab" ELSE LOCAL v AS INTEGER : v = 3
  PRINT v + v
END SUB
FOR i = 1 TO 10 : kinds i MOD 2 : NEXT
FUNCTION twice(a)
  twice = a + a
END FUNCTION
PRINT twice(2.5); twice(7)
