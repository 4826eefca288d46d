' ERASE runs twice at each place: the second run from the form the first
' one kept, with the same results and refusals.
FOR pass% = 1 TO 2
  DIM a%(3), b$(2), c
  a%(1) = pass%
  ERASE a%, b$
  c = pass%
  ERASE c
  DIM a%(3)
  PRINT a%(1);
  IF pass% THEN DIM d(1) : ERASE d
  ON ERROR SKIP
  ERASE a%(1)
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  ERASE a% x
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  ERASE a%, gone
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  ERASE 5
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  ERASE a$
  PRINT MM.ERRMSG$
NEXT pass%
