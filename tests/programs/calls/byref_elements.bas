' An array element passed to a SUB or FUNCTION is that element for the whole
' call; a whole array passed is the caller's array; a variable of another
' type than its parameter is passed by value.
DIM arr(3)
SetEl arr(2)
PRINT "after SetEl"; arr(2)
Through arr(1)
PRINT "after Through"; arr(1)
Both arr(3), arr(3)
PRINT "after Both"; arr(3)
PRINT "function"; Twice(arr(1)) + arr(1)
IF arr(2) = 99 THEN Through arr(2) : PRINT "in a part"; arr(2)
DIM s$(2) LENGTH 10
s$(1) = "ab"
AddS s$(1)
PRINT "after AddS "; s$(1)
Whole arr()
PRINT "after Whole"; arr(0); arr(1)
g = 0
Down 3, g
PRINT "g"; g
DIM INTEGER n%(2)
n%(1) = 1 : ToF n%(1) : PRINT "integer element to a float:"; n%(1)
k% = 1 : ToF k% : PRINT "integer to a float:"; k%
x = 1.5 : ToI x : PRINT "float to an integer:"; x
DIM m(2, 2)
m(1, 2) = 3 : Through m(1, 2) : PRINT "two dimensions"; m(1, 2)
PassOn arr(1)
PRINT "after PassOn"; arr(1)
Count arr(0)
PRINT "after Count"; arr(0)
SUB SetEl(p)
  arr(2) = 99
  PRINT "SetEl sees"; p
END SUB
SUB Through(p)
  p = 7
  PRINT "Through sees"; arr(1)
END SUB
SUB Both(a, b)
  a = a + 1
  b = b + 10
  PRINT "Both"; a; b
END SUB
FUNCTION Twice(v)
  v = v * 2
  Twice = v
END FUNCTION
SUB AddS(t$)
  t$ = t$ + "c"
  PRINT "AddS sees "; s$(1)
  s$(1) = s$(1) + "d"
  PRINT "AddS sees "; t$
END SUB
SUB Whole(b())
  arr(0) = 5
  b(1) = 6
  PRINT "Whole sees"; b(0); arr(1)
END SUB
' Each level passes an element of its own LOCAL array down.
SUB Down(n, e)
  LOCAL v(2)
  v(1) = n
  e = e + 1
  IF n > 0 THEN Down n - 1, v(1)
  PRINT "level"; n; v(1)
END SUB
' Passed on by reference, and used as a FOR variable.
SUB PassOn(e)
  Inner e
  PRINT "PassOn sees"; arr(1)
END SUB
SUB Inner(v)
  v = 3
END SUB
SUB Count(e)
  FOR e = 1 TO 3
    PRINT "Count sees"; arr(0)
  NEXT
END SUB
SUB ToF(f)
  f = 7.4
END SUB
SUB ToI(i%)
  i% = 3
END SUB
