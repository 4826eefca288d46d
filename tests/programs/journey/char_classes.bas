' classify characters with nested SELECT CASE on strings
FUNCTION Kind$(c$)
  SELECT CASE c$
    CASE "0" TO "9"
      Kind$ = "digit"
    CASE "A" TO "Z", "a" TO "z"
      Kind$ = "letter"
    CASE IS < " "
      Kind$ = "control"
    CASE ELSE
      Kind$ = "other"
  END SELECT
END FUNCTION
t$ = "a1 Z" + CHR$(9) + "?"
FOR i = 1 TO LEN(t$)
  SELECT CASE Kind$(MID$(t$, i, 1))
    CASE "digit", "letter"
      PRINT "alnum";
    CASE ELSE
      SELECT CASE ASC(MID$(t$, i, 1))
        CASE 32
          PRINT "space";
        CASE IS <> 63
          PRINT "ctl";
        CASE ELSE
          PRINT "q";
      END SELECT
  END SELECT
  PRINT " ";
NEXT
PRINT
SELECT CASE 3
  CASE 1 TO 2, 4
    PRINT "no"
  CASE 2.5 TO 3.5 : PRINT "yes"
END SELECT
