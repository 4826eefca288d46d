' A statement that starts on a continued line is told at that line.
PRINT "one"; : PRINT _
  "two" : z = 1 / 0
