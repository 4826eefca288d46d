PRINT "must not run"
d$ = "on " + MM.INFO$(DEVICE X)
