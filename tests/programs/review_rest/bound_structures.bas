' BOUND of whole arrays of structures, of their members and of ordinary arrays.
TYPE t
 v(4) AS INTEGER
END TYPE
TYPE u
 x AS INTEGER
END TYPE
DIM q AS t, pts(6) AS u, m(2,3) AS u, a(5)
PRINT BOUND(q.v()), BOUND(pts.x()), BOUND(pts()), BOUND(pts().x), BOUND(m(), 2), BOUND(m()), BOUND(a()), BOUND(pts(), 0)
PRINT BOUND(pts(), 2)
ON ERROR SKIP
PRINT BOUND(pts(), 7)
PRINT MM.ERRMSG$
ON ERROR SKIP
PRINT BOUND(q)
PRINT MM.ERRMSG$
