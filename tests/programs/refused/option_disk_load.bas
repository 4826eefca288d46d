PRINT "must not run"
OPTION DISK LOAD "opts.txt"
