' A DIM the memory budget cannot hold is refused before anything is made.
DIM a1(15999999), a2(15999999), a3(15999999), a4(15999999)
DIM a5(15999999), a6(15999999), a7(15999999), a8(15999999)
a8(15999999) = 8
PRINT a8(15999999)
DIM a9(15999999)
PRINT "not reached"
