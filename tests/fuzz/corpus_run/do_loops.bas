x = 0
DO WHILE x < 3
  x = x + 1
  PRINT x;
LOOP UNTIL x = 2
PRINT
DO UNTIL 1
  PRINT "never"
LOOP
n = 0
DO
  n = n + 1
  IF n < 3 THEN CONTINUE DO
  PRINT n;
  IF n = 4 THEN EXIT DO
LOOP
PRINT
n = 0
DO
  n = n + 1
LOOP WHILE n < 5
PRINT n
WHILE n > 2
  n = n - 1
WEND
PRINT n
WHILE 0
  PRINT "never"
WEND
' EXIT DO from inside a FOR inside the DO
DO
  FOR i = 1 TO 3
    IF i = 2 THEN EXIT DO
  NEXT
LOOP
PRINT i
