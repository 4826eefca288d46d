' classify readings with SELECT CASE and loops
FUNCTION Grade$(s)
  SELECT CASE s
    CASE IS >= 90
      Grade$ = "A"
    CASE 75 TO 89.999
      Grade$ = "B"
    CASE 50, 60, 70
      Grade$ = "round"
    CASE ELSE
      Grade$ = "other"
  END SELECT
END FUNCTION
FOR i = 1 TO 6
  READ s
  PRINT s; " "; Grade$(s)
NEXT i
DATA 95, 80, 60, 42, 75, 90
SELECT CASE "kiwi"
  CASE "apple" TO "lemon"
    PRINT "a..l"
  CASE ELSE
    PRINT "later"
END SELECT
' DO loops with EXIT and CONTINUE
n = 0
DO
  n = n + 1
  IF n MOD 2 = 0 THEN CONTINUE DO
  IF n > 7 THEN EXIT DO
  PRINT n;
LOOP
PRINT
k = 10
DO WHILE k > 0
  k = k - 3
LOOP
PRINT k
DO
  k = k + 5
LOOP UNTIL k >= 20
PRINT k
FOR i = 1 TO 100 STEP 7
  IF i > 30 THEN EXIT FOR
  total = total + i
NEXT
PRINT i, total
FOR i = 10 TO 1 STEP -3 : PRINT i; : NEXT : PRINT
FOR i = 1 TO 3
  FOR j = 1 TO 3
    IF j = 2 THEN CONTINUE FOR
    PRINT i * 10 + j;
  NEXT j
NEXT i
PRINT
w = 1
WHILE w < 100 : w = w * 3 : WEND
PRINT w
SELECT CASE 5
  CASE "x"
END SELECT
