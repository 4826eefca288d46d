PRINT "must not run"; MM.INFO(FREE SPACE) > 0
PRINT "MM.INFO(BOOT COUNT)"
n = MM.INFO( boot count ) + 1
