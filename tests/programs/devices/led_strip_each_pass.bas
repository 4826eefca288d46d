' WS2812 reads its type, pin, count and colours the same way on every pass,
' its colour array found as the name stands then: a global, a SUB's LOCAL of
' the same name, an array passed to a SUB, one erased and made again with
' another size or type, one not declared; the same errors on the same passes.
DIM pins%(5) = (0, 4, 5, 6, 7, 9)
FOR k% = 1 TO 5 : SETPIN pins%(k%), DOUT : NEXT
SETPIN GP10, DOUT : SETPIN GP11, DOUT : SETPIN GP12, DOUT
DIM c%(3) = (&H10, &H20, &H30, &H40)
FUNCTION n%(k%)
  n% = k%
END FUNCTION
SUB own(p%)
  LOCAL c%(3)
  c%(0) = p% : c%(3) = &HFF
  WS2812 b, GP10, 4, c%()
END SUB
SUB strip(p%, c%())
  WS2812 W, p%, 2, c%()
END SUB
FOR pass% = 1 TO 5
  c%(1) = pass%
  ON ERROR SKIP
  WS2812 o, pins%(pass%), n%(pass%), c%()
  PRINT pass%; " "; MM.ERRMSG$;
  own pass% * 3
  strip pins%(1), c%()
  ON ERROR SKIP
  WS2812 S, GP11, 2, z()
  PRINT " / "; MM.ERRMSG$;
  WS2812 W, GP12, 1, pass% * 16
  ON ERROR SKIP
  WS2812 X, GP2, 1, 0
  PRINT " / "; MM.ERRMSG$;
  ON ERROR SKIP
  WS2812 O, GP2, 1, c%(), 5
  PRINT " / "; MM.ERRMSG$
  IF pass% = 1 THEN DIM z(1) : z(1) = &H123456
  IF pass% = 2 THEN ERASE z : DIM z(0)
  IF pass% = 3 THEN ERASE z : DIM STRING z(3)
  IF pass% = 4 THEN ERASE z : DIM z(2) : z(0) = 7
NEXT pass%
