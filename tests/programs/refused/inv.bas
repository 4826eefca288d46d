PRINT "must not run"
a% = 6
b% = a% AND INV 3
PRINT b%
