PRINT "must not run"
BLIT MERGE 0, 0, 0, 40, 40
