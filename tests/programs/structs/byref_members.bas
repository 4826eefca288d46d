' A structure passed to a routine is the caller's structure for the whole
' call, as a variable is; so is a member, or a member of one element.
TYPE pt
  x AS INTEGER
  y AS FLOAT
  tag AS STRING
END TYPE
DIM a AS pt
DIM ps(2) AS pt
a.x = 1
Move a
PRINT "after Move"; a.x; a.y
MoveAll ps()
PRINT "after MoveAll"; ps(1).x; ps(2).x
Name ps(2)
PRINT "after Name "; ps(2).tag; ps(2).x
Bump ps(2).x
Bump a.x
PRINT "after Bump"; ps(2).x; a.x
Outer a
PRINT "after Outer"; a.x
SUB Move(p AS pt)
  a.x = 10
  p.y = 2.5
  PRINT "Move sees"; p.x
END SUB
SUB MoveAll(q() AS pt)
  ps(1).x = 7
  q(2).x = 8
  PRINT "MoveAll sees"; q(1).x
END SUB
SUB Name(p AS pt)
  p.tag = "two"
  ps(2).x = 20
  PRINT "Name sees "; ps(2).tag; p.x
END SUB
SUB Outer(o AS pt)
  Move o
  PRINT "Outer sees"; o.x; o.y
END SUB
SUB Bump(v%)
  v% = v% + 1
END SUB
