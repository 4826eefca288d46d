' SELECT CASE and CASE statements run many times keep their values: each
' run sees the values and arrays of its time; errors are a first run's.
FOR i = 0 TO 5
  SELECT CASE i MOD 4
    CASE 0
      PRINT "zero";
    CASE 1
      PRINT "one";
    CASE 2 TO 3
      PRINT "two-three";
    CASE ELSE
      PRINT "else";
  END SELECT
NEXT i
PRINT
' A CASE value that is a variable changing between runs.
k = 1
FOR i = 1 TO 4
  SELECT CASE i
    CASE k
      PRINT "k"; i;
    CASE ELSE
      PRINT "-"; i;
  END SELECT
  k = k + 1
NEXT i
PRINT
' Texts.
FOR i = 1 TO 3
  SELECT CASE CHR$(64 + i)
    CASE "B"
      PRINT "bee";
    CASE ELSE
      PRINT "other";
  END SELECT
NEXT i
PRINT
' The selector's array erased on a later run; a CASE value of another kind.
DIM a(3)
FOR i = 1 TO 3
  ON ERROR SKIP
  SELECT CASE a(i)
    CASE 0
      PRINT "a zero"; i
  END SELECT
  PRINT MM.ERRMSG$
  IF i = 2 THEN ERASE a
NEXT i
FOR i = 1 TO 3
  SELECT CASE i
    CASE "x"
      PRINT "never"
  END SELECT
NEXT i
