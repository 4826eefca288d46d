' GOSUB, RETURN, ELSE and END IF statements run many times without their
' text: the same jumps, returns and errors as on their first runs.
FOR i = 1 TO 4
  GOSUB show
  IF i > 2 THEN
    PRINT "late";
  ELSE
    PRINT "early";
  END IF
NEXT i
PRINT
' A GOSUB from inside a SELECT CASE: the RETURN closes the blocks it left.
FOR i = 1 TO 3
  SELECT CASE i
    CASE 2
      GOSUB show
  END SELECT
NEXT i
PRINT
' GOSUBs nested past the limit.
depth = 0
GOSUB deeper
END
show:
  PRINT "[" + STR$(i) + "]";
RETURN
deeper:
  depth = depth + 1
  GOSUB deeper
RETURN
