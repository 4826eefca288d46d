' The same routines called again and again keep their parameters' types,
' follow OPTION DEFAULT as it is at the call, and fail the same way each time.
SUB show(a, b$, c AS INTEGER, d%, e!)
  PRINT a; " "; b$; " "; c; " "; d%; " "; e!
END SUB
FUNCTION half(x) AS INTEGER
  half = x / 2
END FUNCTION
SUB twice(n)
  n = n * 2
END SUB
FOR k = 1 TO 2
  show k / 4, "t" + STR$(k), k * 2.6, k * 3, k / 8
  PRINT half(k * 5)
  v = k : twice v : twice v : PRINT v
  IF k = 1 THEN w = 3 : PRINT "then"; w + k ELSE w = w * 2 + k : PRINT "else"; w
  IF k = 2 THEN twice w ELSE twice w : PRINT "shown after a SUB call"
NEXT k
OPTION DEFAULT INTEGER
show 1.5, "u", 2.5, 7, 0.5
ON ERROR SKIP
show 1, "x", 2, 3, 4, 5
PRINT MM.ERRMSG$
ON ERROR SKIP
show 1, "x", 2, 3, 4, 5
PRINT MM.ERRMSG$
