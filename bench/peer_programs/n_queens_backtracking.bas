' The n-queens puzzle solved for boards of 4 to 10 squares a side by a
' recursive SUB that tries each column of its row in turn and backtracks:
' the column it tries and a diagonal are LOCAL to each call, and a STATIC
' counts every square tried over all the boards.
DIM col%(12), up%(24), down%(24)
c% = 0
FOR n% = 4 TO 10
  found% = 0
  place 0, n%
  c% = (c% * 31 + found%) MOD 1000003
NEXT n%
PRINT c%

SUB place(row%, n%)
  LOCAL k%, d%
  STATIC tries%
  IF row% = n% THEN
    found% = found% + 1
    EXIT SUB
  ENDIF
  FOR k% = 0 TO n% - 1
    tries% = tries% + 1
    d% = row% - k% + n%
    IF col%(k%) = 0 AND up%(row% + k%) = 0 AND down%(d%) = 0 THEN
      col%(k%) = 1 : up%(row% + k%) = 1 : down%(d%) = 1
      place row% + 1, n%
      col%(k%) = 0 : up%(row% + k%) = 0 : down%(d%) = 0
    ENDIF
  NEXT k%
  IF row% = 0 THEN c% = (c% * 7 + tries% MOD 1000) MOD 1000003
END SUB
