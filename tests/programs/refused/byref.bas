PRINT "runs"
s 1
SUB s(BYREF a)
  PRINT a
END SUB
