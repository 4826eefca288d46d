PRINT "never runs"
SUB Show a$ n
  PRINT a$
END SUB
