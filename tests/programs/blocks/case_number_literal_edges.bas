' A CASE of one number literal: an integer or a float selector, minus zero,
' a value just past the literal, integers beyond a float's precision (compared
' as floats), and a text selector's error.
FOR k = 1 TO 6
  READ v
  SELECT CASE v
    CASE 1
      PRINT "one";
    CASE 2.5
      PRINT "two and a half";
    CASE -0
      PRINT "zero";
    CASE ELSE
      PRINT "else";
  END SELECT
  PRINT " for"; v
NEXT k
DATA 1, 2.5, 0, 3, 1.0000001, -0
x% = 2
SELECT CASE x%
  CASE 2
    PRINT "int two"
  CASE 2
    PRINT "never"
END SELECT
SELECT CASE 9007199254740993
  CASE 9007199254740992
    PRINT "float equal"
  CASE ELSE
    PRINT "differs"
END SELECT
s$ = "a"
SELECT CASE s$
  CASE 1
    PRINT "bad"
END SELECT
