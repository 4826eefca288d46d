' A CASE item calls a FUNCTION with SELECT CASE blocks of its own, met for
' the first time while the outer CASE is worked out.
SELECT CASE 1
  CASE f(1)
    PRINT "one"
  CASE 2
    PRINT "two"
END SELECT
PRINT "end"
FUNCTION f(x)
  SELECT CASE x
    CASE 1
      f = 1
    CASE ELSE
      f = 0
  END SELECT
END FUNCTION
