' A bare EXIT leaves the DO loop it stands in, from a single-line IF too
k = 0
DO
  k = k + 1
  IF k = 3 THEN EXIT
LOOP
PRINT "left at"; k
DO WHILE 1
  FOR i = 1 TO 5
    IF i = 2 THEN
      Exit
    END IF
  NEXT i
  PRINT "not here"
LOOP
PRINT "i ="; i
EXIT
PRINT "not here either"
