' A SELECT CASE of one plain variable run many times reads the variable of
' its time: a global, then a LOCAL of the same name in a SUB (a new one each
' call, and one per level of a recursion), a variable erased and made again.
st% = 1
FOR i = 1 TO 2
  show
NEXT i
PRINT
pick 3
PRINT
FOR i = 1 TO 3
  SELECT CASE v!
    CASE 0
      PRINT "zero";
    CASE 2.5
      PRINT "two and a half";
    CASE ELSE
      PRINT "else"; v!;
  END SELECT
  ERASE v!
  IF i = 1 THEN v! = 2.5
NEXT i
PRINT

SUB show
  SELECT CASE st%
    CASE 1
      PRINT "global one";
  END SELECT
  LOCAL st% = 2
  SELECT CASE st%
    CASE 2
      PRINT " local two";
  END SELECT
END SUB

SUB pick n%
  LOCAL st% = n% * 10
  SELECT CASE st%
    CASE 30, 10
      PRINT "at"; st%;
      IF n% > 1 THEN pick n% - 2
      PRINT " back"; st%;
    CASE ELSE
      PRINT "else"; st%;
  END SELECT
END SUB
