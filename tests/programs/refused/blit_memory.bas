PRINT "must not run"
blit memory 0, 10, 10
