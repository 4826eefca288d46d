' TRACE and CLEAR run twice at each place: the second run from what the
' first one kept, with the same results and refusals.
FOR pass% = 1 TO 2
  x% = pass%
  TRACE ON
  y% = x% + 1
  TRACE OFF
  TRACE LIST pass% + 1
  ON ERROR SKIP
  TRACE LIST 300 - pass%
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  TRACE ONLY
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  TRACE ON%
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  TRACE OFF pass%
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  TRACE LIST 2, 3
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  CLEAR 1
  PRINT MM.ERRMSG$
NEXT pass%
z = 5
CLEAR
PRINT z
