FOR x = 0 TO 12
  SELECT CASE x
    CASE 1, 3 TO 5, IS > 10
      PRINT x;
    CASE 7
      PRINT "seven";
    CASE ELSE
  END SELECT
NEXT
PRINT
FOR k = 1 TO 4
  READ s$
  SELECT CASE s$
    CASE "b" TO "d"
      PRINT s$; " in,";
    CASE IS < "b"
      PRINT s$; " low,";
    CASE ELSE
      PRINT s$; " out,";
  END SELECT
NEXT
PRINT
DATA "a", "b", "d", "B"
' a body that runs into the next CASE goes to END SELECT
SELECT CASE 2
  CASE 2
    PRINT "two"
  CASE 3
    PRINT "three"
END SELECT
SELECT CASE 1
END SELECT
' nested selectors
SELECT CASE 1
  CASE 1
    SELECT CASE "x"
      CASE "x"
        PRINT "inner"
    END SELECT
    PRINT "outer"
END SELECT
