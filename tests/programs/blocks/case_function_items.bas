' CASE items that call a FUNCTION, run again and again: tried in order,
' each FUNCTION run once as its item is reached, none after a match
FOR k% = 0 TO 6
  SELECT CASE k%
    CASE v%(1), v%(2)
      PRINT "one or two"
    CASE v%(3) TO v%(4)
      PRINT "three to four"
    CASE IS > v%(5), v%(0)
      PRINT "above five or zero"
    CASE ELSE
      PRINT "else"
  END SELECT
NEXT
FOR i = 1 TO 3
  SELECT CASE w$(i)
    CASE w$(1), "x"
      PRINT "first"
    CASE w$(2) TO "zz"
      PRINT "second on"
  END SELECT
NEXT
' a FUNCTION in an item that runs a SELECT CASE of its own, and recursion
FOR i = 1 TO 4 : PRINT kind$(i); " "; : NEXT
PRINT
FOR i = 1 TO 3 : PRINT depth%(i); : NEXT
PRINT
SELECT CASE sel%(5)
  CASE 5 : PRINT "five"
END SELECT
' errors: raised by an item's FUNCTION, or comparing a text with a number,
' each after the items before it ran
ON ERROR IGNORE
FOR i = 1 TO 3
  SELECT CASE i
    CASE v%(7), bad%(i), v%(8)
      PRINT "matched";
    CASE v%(9), "a"
      PRINT "never";
  END SELECT
  PRINT i; MM.ERRMSG$
NEXT
ON ERROR ABORT
FUNCTION v%(n%)
  PRINT "[v"; n%; "]";
  v% = n%
END FUNCTION
FUNCTION w$(n%)
  PRINT "<"; n%; ">";
  w$ = MID$("abc", n%, 1)
END FUNCTION
FUNCTION kind$(n%)
  SELECT CASE n%
    CASE inner%(n%) : kind$ = "even"
    CASE ELSE : kind$ = "odd"
  END SELECT
END FUNCTION
FUNCTION inner%(n%)
  SELECT CASE n% MOD 2
    CASE 0 : inner% = n%
    CASE ELSE : inner% = -1
  END SELECT
END FUNCTION
FUNCTION depth%(n%)
  SELECT CASE n%
    CASE IS < 2 : depth% = 1
    CASE depth%(n% - 1) + 1 : depth% = 100
    CASE ELSE : depth% = depth%(n% - 1) + 1
  END SELECT
END FUNCTION
FUNCTION sel%(n%)
  PRINT "sel";
  sel% = n%
END FUNCTION
FUNCTION bad%(n%)
  IF n% = 2 THEN ERROR "bad two"
  bad% = n%
  IF n% = 3 THEN bad% = 0
END FUNCTION
