' Leaving a SELECT CASE block early drops its selector: a thousand times
' each way, then a SELECT still matches its own CASEs.
FUNCTION Kind$(n)
  SELECT CASE n
    CASE 1
      Kind$ = "one"
      EXIT FUNCTION
    CASE ELSE
      Kind$ = "many"
  END SELECT
END FUNCTION
SUB Visit(n)
  SELECT CASE n
    CASE IS > 0
      visits = visits + 1
      EXIT SUB
  END SELECT
END SUB
FUNCTION Deep(n)
  SELECT CASE n
    CASE 0
      Deep = 0
    CASE ELSE
      Deep = 1 + Deep(n - 1)
  END SELECT
END FUNCTION
FOR i = 1 TO 1000
  a$ = Kind$(1)
  Visit i
NEXT
PRINT a$; " "; Kind$(2); " "; visits
PRINT "recursive"; Deep(30)
FOR i = 1 TO 1000
  GOSUB Pick
NEXT
PRINT "gosub"; picked
FOR i = 1 TO 1000
  SELECT CASE i MOD 2
    CASE 0
      FOR j = 1 TO 3
        SELECT CASE j
          CASE 2
            EXIT FOR
        END SELECT
      NEXT
    CASE 1
      DO
        SELECT CASE i
          CASE IS > 0
            EXIT DO
        END SELECT
      LOOP
  END SELECT
NEXT
PRINT "exit for and do"
n = 0
Again:
n = n + 1
SELECT CASE n
  CASE IS < 1000
    GOTO Again
  CASE ELSE
    PRINT "goto"; n
END SELECT
FOR i = 1 TO 1000
  SELECT CASE i
    CASE IS > 0
      IF i < 1000 THEN CONTINUE FOR
      PRINT "continue"; i
  END SELECT
NEXT
FOR i = 1 TO 1000
  SELECT CASE 1
    CASE 1
      SELECT CASE 2
        CASE 2
          IF i > 0 THEN GOTO Out
      END SELECT
  END SELECT
Out:
NEXT
PRINT "nested goto"
SELECT CASE "outer"
  CASE "outer"
    FOR i = 1 TO 50
      SELECT CASE i
        CASE IS > 0
          EXIT FOR
      END SELECT
    NEXT
    PRINT "still outer"
  CASE ELSE
    PRINT "wrong"
END SELECT
END
Pick:
SELECT CASE i
  CASE IS > 0
    picked = picked + 1
    RETURN
END SELECT
RETURN
