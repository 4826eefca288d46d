' Each SELECT CASE runs several times, so its later runs take the form its
' first run decoded: the results and errors must be the first run's.
calls% = 0
FOR pass% = 1 TO 2
  FOR k% = 0 TO 6
    SELECT CASE k%
      CASE 1, 2
        PRINT "a";
      CASE 3 TO 4
        PRINT "b";
      CASE IS > 5
        PRINT "c";
      CASE < 1
        PRINT "z";
      CASE ELSE
        PRINT "e";
    END SELECT
  NEXT k%
  PRINT
  FOR k% = 0 TO 5
    w$ = MID$("alpha beta cat   dog   zebra ", k% * 6 - 5 * (k% > 0) * 0 + 1, 5)
    SELECT CASE TRIM$(w$)
      CASE "alpha", "beta"
        PRINT "1";
      CASE "c" TO "m"
        PRINT "2";
      CASE IS >= "t", =< ""
        PRINT "3";
      CASE ELSE
        PRINT "4";
    END SELECT
  NEXT k%
  PRINT
NEXT pass%
' An item's FUNCTION runs only when the item is reached, each time.
FOR pass% = 1 TO 3
  SELECT CASE pass%
    CASE 1, counted%(10), counted%(2) TO counted%(3), IS > counted%(1)
      PRINT "in";
    CASE ELSE
      PRINT "out";
  END SELECT
NEXT pass%
PRINT " calls"; calls%
' A number against a string fails only when that item is reached; an
' item after the one that matched is never read.
FOR pass% = 1 TO 2
  ON ERROR IGNORE
  SELECT CASE pass%
    CASE 1, "one"
      PRINT "first";
    CASE 2, "two"
      PRINT "second";
  END SELECT
  PRINT "["; MM.ERRMSG$; "]";
NEXT pass%
PRINT
' Text after an item that matched is not read; after one that did not, it
' fails each time.
FOR pass% = 1 TO 4
  ON ERROR IGNORE
  SELECT CASE pass% MOD 2
    CASE 1 2
      PRINT "odd";
    CASE ELSE
      PRINT "even";
  END SELECT
  PRINT "["; MM.ERRMSG$; "]";
NEXT pass%
PRINT
' IS without a comparison, and an empty item after a comma.
FOR pass% = 1 TO 2
  ON ERROR IGNORE
  SELECT CASE pass%
    CASE 1, IS 5
      PRINT "one";
  END SELECT
  PRINT "["; MM.ERRMSG$; "]";
  ON ERROR IGNORE
  SELECT CASE pass%
    CASE 2,
      PRINT "two";
  END SELECT
  PRINT "["; MM.ERRMSG$; "]";
NEXT pass%
PRINT
' A float selector, NaN-free ranges, and nested SELECTs.
FOR x = 0.5 TO 3 STEP 0.75
  SELECT CASE x
    CASE 0.5
      PRINT "half";
    CASE 1 TO 2
      SELECT CASE x * 2
        CASE 2.5
          PRINT "two and a half";
        CASE ELSE
          PRINT "other";
      END SELECT
    CASE ELSE
      PRINT INT(x);
  END SELECT
  PRINT ",";
NEXT x
PRINT
' SELECT without CASE fails when it runs.
ON ERROR ABORT
SELECT k%
END SELECT

FUNCTION counted%(v%)
  calls% = calls% + 1
  counted% = v%
END FUNCTION
