PRINT "must not run"
OPTION DISK SAVE "opts.txt"
