' INC without a value on integer elements and members, stepped in place,
' beside float ones, ones at the largest integer, and a string member that
' needs a value, each met again in a loop.
TYPE item
  qty AS INTEGER
  price AS FLOAT
  name AS STRING LENGTH 8
END TYPE
DIM r(2) AS item, a%(3), f(3)
a%(0) = 9223372036854775806
r(0).qty = 9223372036854775806
FOR i% = 1 TO 3
  INC a%(i%) : INC r(1 + (i% MOD 2)).qty : INC r(1).price : INC f(i%)
  PRINT a%(0); a%(1); a%(2); a%(3); " "; r(0).qty; r(1).qty; r(2).qty; r(1).price; f(i%)
  ON ERROR SKIP : INC a%(0)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : INC r(0).qty
  PRINT MM.ERRMSG$
  ON ERROR SKIP : INC r(i% - 1).name
  PRINT MM.ERRMSG$
  ON ERROR SKIP : INC a%(i% + 1)
  PRINT MM.ERRMSG$
NEXT i%
