TYPE point
  x AS INTEGER
  y AS FLOAT
  n AS STRING
END TYPE
TYPE box
  corner AS point
  vals(2) AS INTEGER
END TYPE
DIM pts(2) AS point = (3, 0.5, "c", 1, 1.5, "a", 2, 2.5, "b")
STRUCT PRINT pts(1)
DIM b AS box
b.corner.x = 9 : b.vals(0) = 1 : b.vals(1) = 2 : b.vals(2) = 3
STRUCT PRINT b
DIM more(3) AS point
STRUCT COPY pts() TO more()
STRUCT PRINT more()
STRUCT SWAP pts(0), pts(2)
PRINT pts(0).n; pts(2).n
STRUCT CLEAR pts(1)
PRINT pts(1).x; pts(1).y; "["; pts(1).n; "]"
STRUCT SORT more().x, 1
PRINT more(0).x; more(1).x; more(2).x; more(3).x; " "; more(0).n
DIM xs%(2)
STRUCT EXTRACT pts().x, xs%()
PRINT xs%(0); xs%(1); xs%(2)
xs%(1) = 42
STRUCT INSERT xs%(), pts().x
PRINT pts(1).x
PRINT STRUCT(FIND more().n, "b"); STRUCT(FIND more().x, 99); STRUCT(FIND more().x, 1, 1)
PRINT STRUCT(SIZEOF point); STRUCT(OFFSET point, n); STRUCT(TYPE point, n); STRUCT(TYPE box, corner)
t$ = "box" : m$ = "vals"
PRINT STRUCT(SIZEOF t$); STRUCT(OFFSET t$, m$)
