' RETURN, END, ELSE and END IF alone in a single-line IF's part, each met
' more than once: ELSE and END IF are refused there every time.
FOR k% = 1 TO 3
  ON ERROR SKIP
  IF k% > 0 THEN PRINT "then"; k% ELSE ELSE
  PRINT "a"; MM.ERRNO; " "; MM.ERRMSG$
  ON ERROR SKIP
  IF k% > 5 THEN ELSE ELSE
  PRINT "b"; MM.ERRNO; " "; MM.ERRMSG$
  ON ERROR SKIP
  IF k% > 1 THEN END IF
  PRINT "c"; MM.ERRNO; " "; MM.ERRMSG$
  GOSUB back
NEXT k%
FOR k% = 1 TO 3
  IF k% = 3 THEN END
  PRINT "before end"; k%
NEXT k%
back:
  IF k% < 3 THEN RETURN
  PRINT "no return"; k%
RETURN
