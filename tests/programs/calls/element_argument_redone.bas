' An element passed alone to a FUNCTION whose array is made again with
' other bounds between runs, then erased: each run binds what the array is
' then, and the last says the array is gone.
DIM a%(3)
FOR pass% = 1 TO 4
  IF pass% = 2 THEN ERASE a% : DIM a%(2, 2)
  IF pass% = 3 THEN ERASE a% : DIM a%(6)
  IF pass% = 4 THEN ERASE a%
  ON ERROR SKIP
  PRINT pass%; inc%(a%(2))
  PRINT MM.ERRNO; " "; MM.ERRMSG$
NEXT pass%
PRINT a%(2)

FUNCTION inc%(v%)
  v% = v% + 5
  inc% = v%
END FUNCTION
