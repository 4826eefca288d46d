PRINT "runs until the assignment"
max = 3
PRINT max
