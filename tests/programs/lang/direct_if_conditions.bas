' IF statements run many times keep their conditions: each run sees the
' values and arrays of its time, and errors are those of a first run.
FOR i = 1 TO 6
  IF i MOD 2 = 0 THEN PRINT "even"; i ELSE PRINT "odd"; i
  IF i > 4 THEN
    PRINT "big"
  ELSE
    IF i < 2 THEN PRINT "small" ELSE IF i = 3 THEN PRINT "three"
  ENDIF
NEXT i
' The condition's array erased on a later run.
DIM a(3)
FOR i = 1 TO 3
  ON ERROR SKIP
  IF a(i) = 0 THEN PRINT "zero"; i ELSE PRINT "not"; i
  PRINT MM.ERRMSG$
  IF i = 2 THEN ERASE a
NEXT i
DIM b(3)
FOR i = 1 TO 3
  ON ERROR SKIP
  IF b(i) = 0 THEN
    PRINT "b zero"; i
  ENDIF
  PRINT MM.ERRMSG$
  IF i = 2 THEN ERASE b
NEXT i
' A text condition on every run.
t$ = "x"
FOR i = 1 TO 2
  ON ERROR SKIP
  IF t$ THEN PRINT "yes"
  PRINT MM.ERRMSG$
NEXT i
' A LOCAL of a recursive SUB in the condition.
SUB down(n)
  LOCAL m
  m = n
  IF m > 0 THEN down m - 1
  IF m MOD 2 THEN PRINT m;
END SUB
down 5
PRINT
' A division by zero in the condition on a later run.
FOR i = 2 TO 0 STEP -1
  IF 4 / i > 1 THEN PRINT "more"; i ELSE PRINT "less"; i
NEXT i
