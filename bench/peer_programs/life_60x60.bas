' Conway's game of life on a 60 x 60 board with a dead border, 30
' generations: two-dimensional elements with index arithmetic.
n% = 60
DIM g%(n% + 1, n% + 1), h%(n% + 1, n% + 1)
seed% = 7
FOR i% = 1 TO n% : FOR j% = 1 TO n%
  seed% = (seed% * 75 + 74) MOD 65537
  IF seed% MOD 3 = 0 THEN g%(i%, j%) = 1
NEXT j% : NEXT i%
FOR gen% = 1 TO 30
  FOR i% = 1 TO n%
    FOR j% = 1 TO n%
      c% = g%(i%-1,j%-1) + g%(i%-1,j%) + g%(i%-1,j%+1) + g%(i%,j%-1) + g%(i%,j%+1) + g%(i%+1,j%-1) + g%(i%+1,j%) + g%(i%+1,j%+1)
      IF c% = 3 OR (c% = 2 AND g%(i%,j%) = 1) THEN h%(i%,j%) = 1 ELSE h%(i%,j%) = 0
    NEXT j%
  NEXT i%
  FOR i% = 1 TO n% : FOR j% = 1 TO n% : g%(i%,j%) = h%(i%,j%) : NEXT j% : NEXT i%
NEXT gen%
c% = 0
FOR i% = 1 TO n% : FOR j% = 1 TO n% : c% = c% + g%(i%,j%) * (i% + 2 * j%) : NEXT j% : NEXT i%
PRINT c%
