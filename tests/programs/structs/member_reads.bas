' Members of structure arrays' elements read alone and in sums, each
' statement met again in loops: whole, float and constant indexes, two
' dimensions, integer, float and string members, a structure array made
' in a routine (met at each call), and the index errors of the same
' statements on each run.
TYPE item
  code AS INTEGER
  qty AS INTEGER
  price AS FLOAT
  name AS STRING LENGTH 8
END TYPE
DIM r(6) AS item, g(2, 3) AS item
FOR i% = 0 TO 6
  r(i%).code = 100 + i% : r(i%).qty = i% * i% : r(i%).price = i% / 8 : r(i%).name = "n" + STR$(i%)
NEXT i%
FOR i% = 0 TO 2 : FOR j% = 0 TO 3 : g(i%, j%).qty = 10 * i% + j% : NEXT j%, i%
t% = 0 : f = 0 : s$ = ""
FOR j% = 0 TO 6
  t% = r(j%).qty
  f = r(j%).price
  k = j% / 2
  u% = r(k).code
  v = r(2).qty
  w% = r(j%).qty + 1
  s$ = r(j%).name
  PRINT t%; f; u%; v; w%; " "; s$
NEXT j%
FOR i% = 0 TO 2
  FOR j% = 0 TO 3
    t% = g(i%, j%).qty
    PRINT t%;
  NEXT j%
  x = 1.5 : y = 2.5
  t% = g(x, y).qty
  PRINT " /"; t%
NEXT i%
' a float member into an integer, an integer member into a string
FOR j% = 1 TO 2
  r(j%).price = j% + 0.5
  t% = r(j%).price
  PRINT t%;
  ON ERROR SKIP : s$ = r(j%).qty
  PRINT " "; MM.ERRMSG$
NEXT j%
' index errors met on each run
FOR n% = 1 TO 2
  FOR j% = 5 TO 8 STEP 3
    ON ERROR SKIP : t% = r(j%).qty
    PRINT t%; " "; MM.ERRMSG$
  NEXT j%
  j% = -1 : ON ERROR SKIP : t% = r(j%).qty
  PRINT MM.ERRMSG$
  q$ = "1" : ON ERROR SKIP : t% = r(q$).qty
  PRINT MM.ERRMSG$
  ON ERROR SKIP : t% = g(1, 4).qty
  PRINT MM.ERRMSG$
  ON ERROR SKIP : t% = g(1).qty
  PRINT MM.ERRMSG$
NEXT n%
' a structure array of a routine, made at each call
FOR n% = 1 TO 3 : PRINT made(n%); : NEXT n%
PRINT

FUNCTION made(n%)
  LOCAL m(3) AS item
  LOCAL j%
  FOR j% = 0 TO 3 : m(j%).qty = n% * j% : NEXT j%
  made = 0
  FOR j% = 0 TO 3
    t% = m(j%).qty
    made = made + t%
  NEXT j%
END FUNCTION
