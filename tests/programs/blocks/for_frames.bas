' NEXT of an outer variable ends the inner loops
FOR i = 1 TO 2
  FOR j = 1 TO 5
    PRINT i; j;
    IF j = 2 THEN GOTO skip
  NEXT j
skip:
NEXT i
PRINT
' a GOTO back to an active FOR restarts it in the same frame
c = 0
again:
FOR i = 1 TO 3
  c = c + 1
  IF c = 2 THEN GOTO again
NEXT i
PRINT c
' EXIT FOR drops its own frame and the inner ones
FOR i = 1 TO 3
  FOR j = 1 TO 3
    IF j = 2 THEN EXIT FOR
  NEXT j
  PRINT i;
NEXT i
PRINT
' CONTINUE FOR inside a DO inside a FOR
FOR i = 1 TO 3
  DO
    IF i = 2 THEN CONTINUE FOR
    EXIT DO
  LOOP
  PRINT i;
NEXT
PRINT
