FOR a = 1 TO 3 : FOR b = 1 TO 5 : IF b = 2 THEN EXIT FOR
PRINT a; b; : NEXT b ' note
NEXT a
PRINT
FOR k = 1 TO 2
FOR a = 1 TO 3
  FOR b = 1 TO 5
    IF b = 2 THEN EXIT FOR
    PRINT a; b;
NEXT b, a   ' trailing
NEXT k
PRINT
DIM q(3)
FOR q(1) = 1 TO 3
  FOR q(2) = 1 TO 5
    IF q(2) = 2 THEN EXIT FOR
    PRINT q(1); q(2);
NEXT q(2), q(1)
PRINT
FOR a = 1 TO 3
  FOR b = 1 TO 5
    IF b = 2 THEN CONTINUE FOR
    PRINT a; b;
NEXT b, a
PRINT
FOR a = 1 TO 2
  FOR b = 1 TO 2
    FOR c = 1 TO 5
      IF c = 2 THEN EXIT FOR
      PRINT a; b; c;
NEXT c, b, a
PRINT
FOR a = 1 TO 2
  FOR b = 1 TO 5
    IF b = 2 THEN EXIT FOR
NEXT b, zz
PRINT "after"
