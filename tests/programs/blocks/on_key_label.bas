ON KEY 27, esc
DO
  IF done THEN EXIT DO
LOOP
PRINT "out"
END
esc:
  done = 1
  IRETURN
