' SELECT CASE on texts: selectors read from variables, elements and text
' functions; CASE items of constants, variables, elements, ranges and IS,
' each tried in order as the selector meets it.
DIM w$(3) = ("go", "Take", "LOOK", "zz")
lo$ = "c" : hi$ = "m" : key$ = "take"
FOR i% = 0 TO 3
  FOR pass% = 1 TO 2
    SELECT CASE w$(i%)
      CASE "GO", key$
        r$ = "verb"
      CASE lo$ TO hi$
        r$ = "mid"
      CASE IS >= w$(3)
        r$ = "last"
      CASE IS < "Z"
        r$ = "upper"
      CASE ELSE
        r$ = "other"
    END SELECT
    PRINT w$(i%); " "; r$;
    SELECT CASE UCASE$(w$(i%))
      CASE UCASE$(key$), "GO"
        PRINT " VERB";
      CASE LEFT$("LOOKING", 4)
        PRINT " SEE";
    END SELECT
    PRINT
  NEXT
NEXT
' The selector kept while the body changes its variable.
s$ = "b"
FOR i% = 1 TO 3
  SELECT CASE s$
    CASE "b"
      s$ = "c" : PRINT "was b";
    CASE s$
      s$ = "d" : PRINT "was c";
    CASE ELSE
      PRINT "was "; s$;
  END SELECT
  PRINT " now "; s$
NEXT
' Nested: each block keeps its own selector.
FOR i% = 1 TO 2
  SELECT CASE w$(i%)
    CASE "Take"
      SELECT CASE w$(i% + 1)
        CASE "LOOK" : PRINT "inner look"
      END SELECT
      PRINT "outer take"
    CASE ELSE
      PRINT "outer "; w$(i%)
  END SELECT
NEXT
' A range whose upper value is a number is not reached when the lower fails;
' a number item met by a text selector is an error.
FOR i% = 1 TO 2
  SELECT CASE "a"
    CASE "b" TO 5
      PRINT "no"
    CASE "a"
      PRINT "a matched"
  END SELECT
NEXT
n% = 3
SELECT CASE w$(0)
  CASE "x", n%
    PRINT "no"
END SELECT
