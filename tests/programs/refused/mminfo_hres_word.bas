PRINT "must not run"
w = MM.INFO(HRES X)
