ON KEY kh
DO
  IF done THEN EXIT DO
LOOP
PRINT "out "; k$
END
SUB kh
  k$ = INKEY$
  done = 1
  IRETURN
  PRINT "not here"
END SUB
