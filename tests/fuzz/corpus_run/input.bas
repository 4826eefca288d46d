INPUT "Age"; a
PRINT a * 2
INPUT "Two", b, c
PRINT b; c
LINE INPUT "Name: "; n$
PRINT n$
PRINT "Total "; : INPUT t
PRINT t
INPUT x
PRINT x
