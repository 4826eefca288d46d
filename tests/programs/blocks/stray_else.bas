' An ELSE after a single-line IF (as a published game has it) skips to its
' END IF when the run reaches it, as at the end of an IF's true part: m
' keeps what the single-line IF gave it.
FOR n = 3 TO 7 STEP 4
  m = 0
  IF n > 5 THEN m = 1
  ELSE
  m = 2
  ENDIF
  PRINT n; m
NEXT
