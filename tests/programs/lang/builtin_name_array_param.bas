' An array parameter named like a built-in is refused at its header.
PRINT "must not run"
DIM a(2)
Total a()
SUB Total(len())
  PRINT len(1)
END SUB
