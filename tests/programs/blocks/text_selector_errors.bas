' An item's text function with a bad argument raises its error when the
' item is reached, after the items before it were tried.
k% = -1
FOR i% = 1 TO 2
  SELECT CASE "abc"
    CASE "x", "y"
      PRINT "no"
    CASE "abc"
      PRINT "first"; i%
      k% = i% - 2
  END SELECT
NEXT
FOR i% = 1 TO 2
  SELECT CASE "abc"
    CASE "x", MID$("abc", k%)
      PRINT "matched"; i%
      k% = -1
  END SELECT
NEXT
