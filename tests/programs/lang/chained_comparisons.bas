' Comparisons in a chain are read left to right, like any operators of one level.
PRINT 3 > 2 > 1; 1 < 2 < 3; 1 = 1 = 1; 2 = 2 = 2; 5 > 4 = 1; 0 < 1 <> 0
a = 1 : b = 1
x = a = b = 0
PRINT x; a = b = 1
IF 3 > 2 > 1 THEN PRINT "wrong" ELSE PRINT "3 > 2 > 1 is false"
IF 1 < 2 < 3 THEN PRINT "1 < 2 < 3 is true"
FUNCTION inRange(v, lo, hi)
  inRange = lo <= v <= hi
END FUNCTION
PRINT inRange(5, 1, 9); EVAL("1 => 2 => 0")
DO WHILE 1 < 2 < 0 : PRINT "never" : LOOP
PRINT "a" < "b" = 1
PRINT "a" < "b" < "c"
