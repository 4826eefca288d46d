' A CONST inside a SUB or FUNCTION belongs to the call: made anew at each
' call, hiding a global constant of the same name, gone at the return.
PRINT "before the run: V_% ="; V_%
CONST W = 5
total = 0
FOR i = 1 TO 1000
  Frame i
NEXT i
PRINT "frames"; total; ", global W"; W
PRINT "function"; Scaled(3); Scaled(4)
PRINT "recursion"; Depth(4)
Shows
PRINT "after the call: V_% ="; V_%
ON ERROR IGNORE
Assign
PRINT MM.ERRMSG$
Twice
PRINT MM.ERRMSG$
ON ERROR ABORT
SUB Frame(n)
  CONST W = 10
  CONST V_% = n * 2
  total = total + W + V_% - 2 * n
END SUB
FUNCTION Scaled(x)
  CONST F = 100
  Scaled = x * F + W
END FUNCTION
FUNCTION Depth(n)
  CONST D = n
  IF n > 1 THEN Depth = Depth(n - 1) * 10 + D ELSE Depth = D
END FUNCTION
SUB Shows
  CONST V_% = 7
  PRINT "inside: global W"; W; ", V_%"; V_%
END SUB
SUB Assign
  CONST K = 1
  K = 2
END SUB
SUB Twice
  LOCAL Q
  CONST Q = 3
END SUB
