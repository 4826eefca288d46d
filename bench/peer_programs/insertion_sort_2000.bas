n% = 2000
DIM a%(n%)
seed% = 7
FOR i% = 1 TO n%
  seed% = (seed% * 75 + 74) MOD 65537
  a%(i%) = seed%
NEXT i%
' Each element in turn moves down past the larger ones before it.
FOR i% = 2 TO n%
  v% = a%(i%)
  j% = i% - 1
  DO WHILE j% > 0 AND a%(j%) > v%
    a%(j% + 1) = a%(j%)
    j% = j% - 1
  LOOP
  a%(j% + 1) = v%
NEXT i%
c% = 0
FOR i% = 1 TO n%
  c% = (c% * 3 + a%(i%)) MOD 1000003
NEXT i%
PRINT c%
