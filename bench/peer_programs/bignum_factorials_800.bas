' Factorials to 800! in an integer array of base-10000 limbs, each one
' multiplied in place with its carry, then its digit sum taken from the
' limbs with \ and MOD; a checksum of the digit sums and lengths.
DIM d%(600)
c% = 0
d%(0) = 1 : top% = 0
FOR f% = 2 TO 800
  carry% = 0
  FOR k% = 0 TO top%
    v% = d%(k%) * f% + carry%
    d%(k%) = v% MOD 10000
    carry% = v% \ 10000
  NEXT k%
  DO WHILE carry% > 0
    top% = top% + 1
    d%(top%) = carry% MOD 10000
    carry% = carry% \ 10000
  LOOP
  s% = 0
  FOR k% = 0 TO top%
    v% = d%(k%)
    DO WHILE v% > 0
      s% = s% + v% MOD 10
      v% = v% \ 10
    LOOP
  NEXT k%
  c% = (c% * 31 + s% + top%) MOD 1000003
NEXT f%
PRINT c%
