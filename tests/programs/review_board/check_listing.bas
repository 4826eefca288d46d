OPTION EXPLICIT
DIM a$, n, b%(3)
PRINT "abc
n = (1 + 2
n = 1) : n = 2)
? LEFT$(a$); LEFT$(a$)
n = LEN(MID$(a$))
WEB CONNECT
a$ = JSON$(b%(), "x")
Blink 1, 2
GOTO nowhere
GOSUB
FOR i = 1 TO 3
NEXT
CALL Missing
DIM LEN(3)
n = MM.INFO(VERSION) + PI() + PIN(GP2)
SELECT CASE n
  CASE 1
END SELECT
IF n THEN
ELSE IF n > 1 THEN
END IF
Blink 1
SUB Blink(t)
END SUB
