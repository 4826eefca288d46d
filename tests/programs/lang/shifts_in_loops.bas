' The same shifts worked out in statements that run again and again, on
' integer and float variables and elements: each count 0 to 63 (a float's
' rounded), zeros coming in at either end; a count past them is refused.
DIM v%(3) = (-8, 1, &H8000000000000000, 3)
FOR pass% = 1 TO 2
  FOR i% = 0 TO 3
    a% = v%(i%) >> 1 : b% = v%(i%) << 62 : c% = v%(i%) >> 63 : d% = v%(i%) << 0
    PRINT a%; b%; c%; d%
  NEXT i%
  f = 7.6 : g = 12 : n = 1.5 : k% = 63
  PRINT f >> 1; g >> n; g << k%; -1 >> k%; (g + 4) >> 2 + 1; 3.0 << 2
  FOR k% = 62 TO 65
    ON ERROR SKIP
    x% = 1 << k%
    PRINT k%; " "; MM.ERRMSG$; x%
  NEXT k%
  k% = -1
  ON ERROR SKIP
  x% = 8 >> k%
  PRINT MM.ERRMSG$
NEXT pass%
