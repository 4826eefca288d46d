' A line ending in a blank and "_" goes on in the next line.
x = 1 + _
    2 + _
  3
PRINT x
PRINT "a"; _
 "b"
IF x = 6 THEN _
  PRINT "six" _
  ELSE PRINT "not six"
PRINT "c" ' a comment ending in _
PRINT "d" : REM so does this _
a$ = "x" + _
"y" : PRINT a$; : PRINT _
 "z"
PRINT x_
OPTION CONTINUATION LINES ON
OPTION CONTINUATION LINES OFF
DIM n(2) = (1, _
            2, _
            3)
PRINT n(0) + n(1) + n(2)
y = n(0) + _
    n(3)
PRINT "not reached"
