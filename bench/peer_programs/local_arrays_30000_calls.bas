c% = 0
FOR i% = 1 TO 30000
  histogram i%
NEXT i%
PRINT c%

' Counts the low four bits of 16 values made from k%, in arrays of its own.
SUB histogram(k%)
  LOCAL h%(15), v%(63), b%
  FOR b% = 0 TO 15
    v%(b%) = (k% * (b% + 3) + b%) MOD 16
    h%(v%(b%)) = h%(v%(b%)) + 1
  NEXT b%
  c% = (c% * 3 + h%(k% MOD 16) * 5 + h%(3) + v%(7)) MOD 1000003
END SUB
