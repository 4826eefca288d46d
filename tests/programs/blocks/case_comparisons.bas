' A CASE item may start with a comparison, with IS or without it, in any
' of its spellings; each row of the table is one selector against a CASE
' of each form, the result the first CASE that matched.
FOR row = 1 TO 9
  READ x
  PRINT x; ":";
  SELECT CASE x
    CASE =< -1
      PRINT " at most -1";
    CASE IS => 200
      PRINT " at least 200";
    CASE = 5
      PRINT " equal 5";
    CASE IS = 6
      PRINT " is 6";
    CASE =7
      PRINT " =7";
    CASE < 32, > 126
      PRINT " outside 32 to 126";
    CASE 40 TO 50, >= 100
      PRINT " 40 to 50 or at least 100";
    CASE <> 60
      PRINT " not 60";
    CASE ELSE
      PRINT " else";
  END SELECT
  PRINT
NEXT
DATA -3, 250, 5, 6, 7, 20, 45, 110, 60
' Every comparison with and without IS, for a number and a string.
FOR k = 1 TO 3
  n = k * 10
  PRINT n; ":";
  SELECT CASE n
    CASE < 20 : PRINT " <";
  END SELECT
  SELECT CASE n
    CASE > 20 : PRINT " >";
  END SELECT
  SELECT CASE n
    CASE <= 20 : PRINT " <=";
  END SELECT
  SELECT CASE n
    CASE >= 20 : PRINT " >=";
  END SELECT
  SELECT CASE n
    CASE <> 20 : PRINT " <>";
  END SELECT
  SELECT CASE n
    CASE = 20 : PRINT " =";
  END SELECT
  SELECT CASE n
    CASE IS =< 20 : PRINT " is=<";
  END SELECT
  SELECT CASE n
    CASE => 20 : PRINT " =>";
  END SELECT
  PRINT
NEXT
FOR k = 1 TO 3
  READ w$
  SELECT CASE w$
    CASE < "m", = "zebra"
      PRINT w$; " early or zebra"
    CASE >= "q"
      PRINT w$; " late"
  END SELECT
NEXT
DATA "apple", "zebra", "queen"
' An expression after the comparison; the selector compared, not the item.
limit = 3
SELECT CASE 2 + 2
  CASE > limit * 2
    PRINT "wrong"
  CASE > limit - 1
    PRINT "more than"; limit - 1
END SELECT
' IS with nothing after it is still an error.
SELECT CASE 1
  CASE IS 1
    PRINT "not reached"
END SELECT
