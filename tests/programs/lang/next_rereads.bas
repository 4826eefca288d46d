' A NEXT run many times keeps its loop's variable: each change is seen.
' The same NEXT in calls of a SUB, recursive, with a LOCAL loop variable.
SUB count(n)
  LOCAL i
  FOR i = 1 TO 2
    IF n > 0 THEN count n - 1
    PRINT n; i;
  NEXT i
END SUB
count 2
PRINT
' The global of the same name, then a loop variable made again.
FOR i = 1 TO 3 : PRINT i; : NEXT i
PRINT
FOR r = 1 TO 3
  FOR j = 1 TO 2
    PRINT j;
  NEXT j
  ERASE j
NEXT r
PRINT
