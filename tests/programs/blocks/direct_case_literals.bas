' CASEs of one literal run many times: numbers written in each way, texts,
' a CASE first met by running into it from the body above and only later by
' a jump, and SELECTs in a recursive SUB.
FOR i = 1 TO 6
  SELECT CASE i * 0.5
    CASE -1
      PRINT "minus";
    CASE 1E0
      PRINT "one";
    CASE 1.5
      PRINT "one-half";
    CASE +3
      PRINT "three";
    CASE ELSE
      PRINT "-";
  END SELECT
NEXT i
PRINT
FOR i = 1 TO 4
  SELECT CASE MID$("abca", i, 1)
    CASE "a"
      PRINT "A";
    CASE "b"
      PRINT "B";
    CASE "C"
      PRINT "big C";
    CASE ELSE
      PRINT "?";
  END SELECT
NEXT i
PRINT
FOR i = 1 TO 4
  SELECT CASE i
    CASE 1, 2
      PRINT "low";
    CASE 3
      PRINT "three";
    CASE 4
      PRINT "four";
  END SELECT
NEXT i
PRINT
depth 3
PRINT
' The selector's kind changes between runs: the error is the CASE's.
FOR i = 1 TO 3
  READ e$
  SELECT CASE EVAL(e$)
    CASE 2
      PRINT "two"
    CASE ELSE
      PRINT "else"
  END SELECT
NEXT i
DATA "1+1", "3", "CHR$(65)"

SUB depth n
  SELECT CASE n MOD 2
    CASE 0
      PRINT "even"; n;
    CASE 1
      PRINT "odd"; n;
      IF n > 0 THEN depth n - 1
      PRINT "back"; n;
  END SELECT
END SUB
