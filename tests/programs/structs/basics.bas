TYPE point
  x, y AS INTEGER
  name AS STRING LENGTH 20
END TYPE
TYPE shape
  pos AS point
  vals(2) AS FLOAT
  tag$ AS STRING
END TYPE
DIM p AS point
p.x = 5 : p.y = 2.6 : p.name = "first"
PRINT p.x; p.y; " "; p.name
DIM q AS point = (1, 2, "two")
PRINT q.x; q.y; " "; q.name
q = p
PRINT q.x; q.y; " "; q.name
DIM pts(2) AS point = (1, 10, "a", 2, 20, "b", 3, 30, "c")
pts(1).x = 7
PRINT pts(0).x; pts(1).x; pts(2).y; " "; pts(2).name
PRINT PTS.X(1)
DIM s AS shape
s.pos.x = 4 : s.vals(1) = 1.5 : s.tag$ = "hi"
PRINT s.pos.x; s.vals(1); " "; s.tag$
DIM t AS shape
t = s
PRINT t.pos.x; t.vals(1); " "; t.tag$
s.pos = pts(2)
PRINT s.pos.x; s.pos.y; " "; s.pos.name
