PRINT "runs on past the assignment"
max = 3
PRINT max
