' NEXT with several names closes one loop a name, innermost first
FOR i = 1 TO 2
  FOR j = 1 TO 3
    PRINT i; j;
NEXT j, i
PRINT
PRINT "after"; i; j
' An inner loop that does not run goes on at the outer name
FOR i = 1 TO 3
  FOR j = i TO 2
    PRINT i; j;
NEXT j , i
PRINT
' EXIT FOR leaves the inner loop; the outer one goes on
FOR a = 1 TO 3
  FOR b = 1 TO 5
    IF b = 2 THEN EXIT FOR
    PRINT a; b;
NEXT b, a
PRINT
' CONTINUE FOR of the outer loop steps its own loop only
FOR a = 1 TO 3
  IF a = 2 THEN CONTINUE FOR
  FOR b = 1 TO 2
    PRINT a; b;
NEXT b, a
PRINT
' Three names, and a bare NEXT after them
FOR x = 1 TO 2 : FOR y = 1 TO 2 : FOR z = 1 TO 2
  PRINT x * 100 + y * 10 + z;
NEXT z, y, x
PRINT
FOR k = 1 TO 2
  FOR m = 1 TO 2 : PRINT k; m; : NEXT m
NEXT
PRINT
' A name with no loop of its own stops the run
FOR i = 1 TO 2
  FOR j = 1 TO 2
NEXT j, q
