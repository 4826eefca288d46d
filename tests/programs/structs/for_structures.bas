' loops in a program with TYPEs, run again and again: on a structure's
' member, on a member array's element, on a plain array's element, on a
' structure parameter's member, and on a name that becomes a structure array
TYPE pt
  x AS INTEGER
  y AS FLOAT
END TYPE
TYPE box
  v(2) AS INTEGER
END TYPE
DIM p AS pt, q(2) AS pt, a%(3), b AS box
FOR r% = 1 TO 2
  FOR p.x = 1 TO 3 : PRINT p.x; : NEXT
  FOR p.y = 0.5 TO 1 STEP 0.25 : PRINT p.y; : NEXT p.y
  FOR b.v(r%) = 1 TO 2 : PRINT b.v(r%); : NEXT b.v(r%)
  FOR a%(r%) = 4 TO 5 : PRINT a%(r%); : NEXT a%(r%)
  FOR q(r%).x = 7 TO 8 : PRINT q(r%).x; : NEXT q(r%).x
  PRINT
NEXT r%
FOR r% = 1 TO 2 : bump p : bump q(r%) : PRINT p.x; q(r%).x : NEXT r%
' a name that is a plain array, then a structure array
ON ERROR IGNORE
FOR r% = 1 TO 3
  FOR s(1) = 1 TO 2 : PRINT s(1); : NEXT s(1)
  PRINT "["; MM.ERRMSG$; "]"
  IF r% = 1 THEN DIM s(2)
  IF r% = 2 THEN ERASE s : DIM s(2) AS pt
NEXT r%
SUB bump(t AS pt)
  FOR t.x = t.x TO t.x + 2 : NEXT t.x
  FOR t.y = 1 TO 2 : NEXT
END SUB
