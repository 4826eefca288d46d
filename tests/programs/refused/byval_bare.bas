PRINT "runs"
s 1, 2
SUB s a, BYVAL b
  PRINT a + b
END SUB
