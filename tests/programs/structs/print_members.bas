' structure members as PRINT items, run again and again: each found by its
' decoded array and indexes, with the text's checks and messages
TYPE pt
  x AS INTEGER
  n AS STRING LENGTH 8
  f AS FLOAT
END TYPE
TYPE two
  a AS pt
  k AS INTEGER
END TYPE
DIM p(5) AS pt, g(2, 2) AS pt, t(3) AS two
DIM q AS pt
q.x = 9
j% = 3 : p(j%).x = 7 : p(j%).n = "fox" : p(1).f = 1.5
g(1, 2).x = 12 : t(2).a.n = "deep" : t(2).k = 4
FOR i = 1 TO 3
  PRINT p(j%).x; " "; p(j%).n, p(1).f; p(i).x;
  PRINT g(1, 2).x; g(1, i - 1).x, t(2).a.n; t(i).k; q.x
NEXT
PRINT p(j% - 2).x + 1; p(2.6).x; p(j%).n + "!"
OPEN "out.txt" FOR OUTPUT AS #1
PRINT #1, p(j%).x; p(j%).n
CLOSE #1
OPEN "out.txt" FOR INPUT AS #1
LINE INPUT #1, l$ : PRINT l$
CLOSE #1
PRINT p(f%(2)).x; f%(3); p(f%(3)).n
ON ERROR IGNORE
FOR i = 1 TO 12
  SELECT CASE i
    CASE 1 : PRINT p(9).x
    CASE 2 : PRINT p(1, 1).x
    CASE 3 : PRINT p(1).nosuch
    CASE 4 : PRINT p(1).x; p("a").x
    CASE 5 : PRINT q(1).x
    CASE 6 : PRINT t(1).a; 5
    CASE 7 : PRINT zz(1).x
    CASE 8 : PRINT p(-1).x
    CASE 9 : PRINT g(1).x
    CASE 10 : PRINT p(e%(1)).x
    CASE 11 : PRINT p(1).x p(1).x
    CASE 12 : PRINT t(1).a.nosuch
  END SELECT
  PRINT i; MM.ERRMSG$
NEXT
FUNCTION f%(n%)
  PRINT "f"; n%; " ";
  f% = n%
END FUNCTION
FUNCTION e%(n%)
  ERASE p
  e% = n%
END FUNCTION
