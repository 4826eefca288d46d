' DIM and LOCAL with LENGTH, lists of values and TYPEs, run again and again: the
' values land in order, a LENGTH limits the elements, and a list too long or
' too short, a LENGTH out of range or a missing "(" stops at the same place.
TYPE point
  x AS INTEGER
  y AS FLOAT
END TYPE
DIM p AS point
DIM q(1) AS point
FOR i% = 1 TO 3
  Fill i%
NEXT
DIM a%(2) = (1, 2, 3), b$(1) LENGTH 3 = ("ab", "cd")
PRINT a%(0); a%(2); b$(1)
DIM c$(1) = ("x", "y") : PRINT c$(0); c$(1)
DIM d(1) AS FLOAT LENGTH 4 = (1.5, 2.5) : PRINT d(1)
DIM e$(1) AS STRING LENGTH 2 : ON ERROR SKIP : e$(0) = "abc" : PRINT MM.ERRMSG$
PRINT e$(0)
ON ERROR SKIP : DIM f%(2) = (1, 2) : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM g%(1) = (1, 2, 3) : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM h$(1) LENGTH 300 : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM k$(1) LENGTH 0 AS STRING : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM m%(1) = (1, Boom(), 3) : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM n%(1) = 5 : PRINT MM.ERRMSG$
PRINT p.x; q(1).y
SUB Fill k%
  LOCAL v%(2) = (k%, k% * 2, k% * 3), w$(1) LENGTH 4 = (STR$(k%), "zz"), t AS point
  LOCAL s$ LENGTH 5 = "hello"
  t.x = k% : p.x = p.x + t.x
  q(1).y = q(1).y + 0.5
  PRINT v%(0); v%(1); v%(2); " "; w$(0); w$(1); " "; s$; t.x
  ON ERROR SKIP : w$(1) = "toolong" : PRINT MM.ERRMSG$
END SUB
FUNCTION Boom()
  ERASE m%()
  Boom = 9
END FUNCTION
