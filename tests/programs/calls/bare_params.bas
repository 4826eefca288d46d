' Parameter lists written without brackets read like bracketed ones.
SUB Show a$, n
  PRINT a$; n
END SUB
SUB Fill a() , count AS INTEGER
  LOCAL i
  FOR i = 1 TO count : a(i) = i * i : NEXT
END SUB
FUNCTION Twice$ AS STRING
  Twice$ = "twice"
END FUNCTION
FUNCTION Add x, y
  Add = x + y
END FUNCTION
SUB Plain
  PRINT "plain"
END SUB
DIM b(3)
Show "n =", 5
Fill b(), 3
PRINT b(1); b(2); b(3)
PRINT Twice$()
PRINT Add(2, 3)
Plain
