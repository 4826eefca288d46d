' The ways to pay an amount with coins, counted by a recursive FUNCTION that
' either uses the current coin once more or moves on to the next one, the
' teaching example of recursion that branches (the middle coin changes from
' round to round).
DIM coin%(4)
coin%(0) = 200 : coin%(1) = 100 : coin%(2) = 50
coin%(3) = 20 : coin%(4) = 10
c% = 0
FOR third% = 30 TO 90 STEP 10
  coin%(2) = third%
  FOR amount% = 10 TO 420 STEP 10
    c% = (c% * 7 + ways%(amount%, 0)) MOD 1000003
  NEXT amount%
NEXT third%
PRINT c%

FUNCTION ways%(left%, k%)
  IF left% = 0 THEN
    ways% = 1
  ELSEIF left% < 0 OR k% > 4 THEN
    ways% = 0
  ELSE
    ways% = ways%(left% - coin%(k%), k%) + ways%(left%, k% + 1)
  ENDIF
END FUNCTION
