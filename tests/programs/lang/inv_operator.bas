' INV is the operator where an operand follows it: the bitwise inverse.
PRINT "runs"
a% = 6
b% = a% AND INV 3
PRINT b%
