' Expressions that start with a plain operand and those that do not
a = 5 : b% = 3 : s$ = "ab" : NOTE = 7 : MODX = 2 : ANDY = 1 : ORB = 4 : XX = 9
DIM v(3) : v(2) = 8
PRINT a; a - 1; -a; - a ^ 2; a ^ 2; -2 ^ 2; +a
PRINT NOT a; NOT 0; NOT NOT a; a = 5; a <> 5; a >= 5 AND b% < 4
PRINT NOTE; MODX; ANDY; ORB; XX; NOTE MOD 4; NOTE AND 3; ORB OR 1; XX XOR 1
PRINT a MOD b%; a \ 2; a / 2; a << 2; a >> 1; a * b% + 1
PRINT v(2); v(2) - v(1); v(2)*2; (a); (a) + 1; s$; s$ + "c"; s$ = "ab"; s$ < "b"
PRINT 1 < 2; 3 = 3; 7 MOD 4; 2 AND 3; 1 OR 2; 5 XOR 1
x = a
y = v(2)
z = NOTE
PRINT x; y; z
IF a THEN PRINT "a is true"
IF v(2) = 8 THEN PRINT "v(2) is 8"
IF NOT a THEN PRINT "wrong" ELSE PRINT "not a is false"
FOR i = a TO a + 1 : PRINT i; : NEXT i
PRINT
PRINT a NOT
