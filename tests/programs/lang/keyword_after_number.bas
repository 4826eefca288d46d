' A keyword written straight after a number is found (THEN, ELSE, TO, STEP);
' a hex, binary or octal literal and an exponent keep their own letters.
st = 14 : a = 3
If st=10 Or st=14Then Print "THEN after 14"
IF a=4THEN PRINT "wrong" ELSE PRINT "ELSE after THEN after 4"
IF a=3 THEN x=5ELSE x=6
PRINT x
IF a=4 THEN x=3ELSE x=3E5
PRINT x
FOR i=1TO 10STEP 3 : PRINT i; : NEXT : PRINT
FOR i=10TO 1STEP -4.5 : PRINT i; : NEXT : PRINT
IF &HFF=255THEN PRINT "&HFF"
IF &HFEED=65261 THEN PRINT "&HFEED"
IF &B1010=10THEN PRINT "&B1010"
IF &O17<>15THEN PRINT "wrong" ELSE PRINT "&O17"
IF 1E2=100THEN PRINT "1E2"
IF 1.5E+1=15THEN PRINT "1.5E+1"
IF a=3THEN REM a comment: PRINT "not run"
IF a=3THEN
  PRINT "block IF"
ELSEIF a=4THEN
  PRINT "wrong"
ENDIF
DO : a = a + 1 : LOOP UNTIL a=5
SELECT CASE a
  CASE 1TO 4 : PRINT "wrong"
  CASE 5TO 9 : PRINT "CASE 5TO 9"
END SELECT
