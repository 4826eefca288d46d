' DIM and LOCAL of structures, run again and again: their values land in the
' order of the members, and a list too short or too long, too many dimensions,
' a missing "(" or a name declared twice stop at the same place.
TYPE point
  x AS INTEGER
  y AS FLOAT
  n AS STRING
END TYPE
DIM p AS point = (1, 2.5, "one"), q(1) AS point, r(1, 1) AS point
FOR i% = 1 TO 3 : Walk i% : NEXT
PRINT p.x; p.y; " "; p.n; q(1).x; r(1, 1).y
ON ERROR SKIP : DIM a AS point = (1, 2) : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM b AS point = (1, 2, "x", 4) : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM c(1, 1, 1) AS point : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM d AS point = 5 : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM p AS point : PRINT MM.ERRMSG$
PRINT a.x; b.x
SUB Walk k%
  LOCAL t AS point = (k%, k% / 2, STR$(k%)), u(2) AS point, v%
  LOCAL w(1) AS point = (k%, 0.5, "a", k% * 10, 1.5, "b")
  u(k% MOD 3).x = k% : v% = k%
  q(1).x = q(1).x + t.x
  r(1, 1).y = r(1, 1).y + t.y
  PRINT t.x; t.y; " "; t.n; u(k% MOD 3).x; v%; w(1).x; " "; w(0).n; w(1).n
  ON ERROR SKIP : LOCAL z AS point = (1) : PRINT MM.ERRMSG$
END SUB
