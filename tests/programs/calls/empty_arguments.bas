' An empty argument passes its parameter as missing (0 or the empty string),
' as a missing trailing argument does.
MYSUB 23, , 55
MYSUB(1, , 3)
MYSUB , 2
MYSUB 4,
Words "a", , "c"
CALL MYSUB, 7, , 9
CALL MYSUB 8, , 9
PRINT F(1, , 3); F(, 2, ); CALL("F", 4, , 6)
v = 5
PRINT F(v, , v) + v
m = 9
Keep 1, , m
PRINT "m"; m
SUB MYSUB(a, b, c)
  PRINT a; b; c
END SUB
SUB Words(a$, b$, c$)
  PRINT "[" + a$ + "][" + b$ + "][" + c$ + "]"
END SUB
FUNCTION F(x, y, z)
  F = x * 100 + y * 10 + z
END FUNCTION
SUB Keep(a, b, c)
  b = 1 : c = c + b
END SUB
