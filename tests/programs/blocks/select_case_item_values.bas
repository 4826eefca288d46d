' Each selector meets the same CASEs on two passes (the second from the
' decoded form): literals, variables and ranges of either, a literal of the
' other type, and a range whose upper value is of the other type, which
' fails only when that item is reached.
DIM n(5) = (0, 7, 12, 42.5, 100, -3)
DIM w$(5) = ("", "apple", "kiwi", "mango", "zoo", "42")
low% = 10 : high = 42.5 : from$ = "b" : upto$ = "m"
FOR pass% = 1 TO 2
  FOR i% = 0 TO 5
    ON ERROR IGNORE
    SELECT CASE n(i%)
      CASE 0, 100
        PRINT "ends";
      CASE low% TO high
        PRINT "mid";
      CASE IS < 0
        PRINT "neg";
      CASE 7 TO upto$
        PRINT "seven";
      CASE "x"
        PRINT "x";
    END SELECT
    PRINT "["; MM.ERRMSG$; "]";
  NEXT i%
  PRINT
  FOR i% = 0 TO 5
    ON ERROR IGNORE
    SELECT CASE w$(i%)
      CASE "", "zoo"
        PRINT "ends";
      CASE from$ TO upto$
        PRINT "mid";
      CASE "kiwi" TO "kiwi"
        PRINT "kiwi";
      CASE IS >= "n"
        PRINT "late";
      CASE 42
        PRINT "num";
    END SELECT
    PRINT "["; MM.ERRMSG$; "]";
  NEXT i%
  PRINT
NEXT pass%
' A big integer selector against digits: compared as CompareValues does.
big% = 123456789
SELECT CASE big% + 0
  CASE 123456788
    PRINT "below"
  CASE 123456789
    PRINT "equal"
END SELECT
