' A 20 by 20 by 20 grid of whole numbers smoothed by averaging each cell
' with its six neighbours, over several passes between two three-index
' arrays; a checksum of the grid after each pass.
n% = 20
DIM g%(n% + 1, n% + 1, n% + 1), h%(n% + 1, n% + 1, n% + 1)
seed% = 5
FOR x% = 1 TO n% : FOR y% = 1 TO n% : FOR z% = 1 TO n%
  seed% = (seed% * 1103 + 12345) MOD 65536
  g%(x%, y%, z%) = seed% MOD 1000
NEXT z% : NEXT y% : NEXT x%
c% = 0
FOR pass% = 1 TO 6
  FOR x% = 1 TO n%
    FOR y% = 1 TO n%
      FOR z% = 1 TO n%
        s% = g%(x% - 1, y%, z%) + g%(x% + 1, y%, z%) + g%(x%, y% - 1, z%)
        s% = s% + g%(x%, y% + 1, z%) + g%(x%, y%, z% - 1) + g%(x%, y%, z% + 1)
        h%(x%, y%, z%) = (s% + 2 * g%(x%, y%, z%)) \ 8
      NEXT z%
    NEXT y%
  NEXT x%
  FOR x% = 1 TO n% : FOR y% = 1 TO n% : FOR z% = 1 TO n%
    g%(x%, y%, z%) = h%(x%, y%, z%)
    c% = (c% * 7 + g%(x%, y%, z%)) MOD 1000003
  NEXT z% : NEXT y% : NEXT x%
NEXT pass%
PRINT c%
