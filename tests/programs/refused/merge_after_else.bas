PRINT "must not run"
x = 1
IF x THEN PRINT "x" ELSE BLIT MERGE 0, 0, 0, 40, 40
