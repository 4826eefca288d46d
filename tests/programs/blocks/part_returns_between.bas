' Returns into the rest of a single-line IF's part, many times over: the
' rest runs at the statement that waits for it, among the same others, with
' a timer interrupt falling due, SUBs and GOSUBs in one part, a FUNCTION
' whose own part waits, the trace ring, and an error in the rest.
n% = 0 : t% = 0
SETTICK 2, tick
FOR pass% = 1 TO 3000
  IF pass% THEN GOSUB add1 : GOSUB add1 : n% = n% + twice%(1) : bump 2
NEXT pass%
SETTICK 0, 0
PRINT n%; t%
FOR pass% = 1 TO 2
  IF pass% THEN GOSUB add1 : bump 1 : GOSUB add1
NEXT pass%
TRACE LIST 9
PRINT
ON ERROR IGNORE
FOR pass% = 1 TO 2
  IF pass% THEN GOSUB add1 : ERROR "in the rest" : PRINT "not here"
  PRINT n%; " "; MM.ERRMSG$
NEXT pass%
ON ERROR ABORT
END
add1:
  n% = n% + 1
  RETURN
tick:
  t% = t% + 1
  IRETURN
SUB bump(k%)
  n% = n% + k%
END SUB
FUNCTION twice%(k%)
  IF k% THEN GOSUB add1 : twice% = 2 * k%
END FUNCTION
