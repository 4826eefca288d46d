' Array elements and plain variables found again after the things that
' free, remake or shadow them.
DIM a%(5)
FOR i% = 0 TO 5 : a%(i%) = i% * 10 : NEXT i%
PRINT a%(3)
ERASE a%
DIM a%(5)
PRINT "after ERASE and DIM:"; a%(3)
a%(3) = 7
REDIM PRESERVE a%(8)
a%(8) = 80
PRINT "after REDIM PRESERVE:"; a%(3); a%(8)
DIM g(2, 3)
FOR i% = 0 TO 2 : FOR j% = 0 TO 3 : g(i%, j%) = i% * 10 + j% : NEXT j% : NEXT i%
PRINT g(2, 1); g(1, 2); g(0, 3)
x = 1
Shadow
PRINT "global x:"; x
PRINT "depth:"; Depth(4)
CLEAR
DIM a%(5)
PRINT "after CLEAR:"; a%(3)
DIM s$(3)
s$(2) = "two"
PRINT s$(2); LEN(s$(1))

SUB Shadow
  PRINT "global seen:"; x
  LOCAL x
  x = 5
  PRINT "local x:"; x
  LOCAL a%(5)
  a%(3) = 33
  PRINT "local a%(3):"; a%(3)
END SUB

FUNCTION Depth(n)
  LOCAL v(3)
  v(1) = n
  IF n > 0 THEN Depth = Depth(n - 1) + v(1) ELSE Depth = v(1)
  v(1) = -1
END FUNCTION
