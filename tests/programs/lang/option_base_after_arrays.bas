' OPTION BASE is taken only while no array exists: afterwards it would move
' the bounds of arrays the program is using.
OPTION BASE 1
OPTION BASE 0
DIM a(3)
a(0) = 5
ON ERROR IGNORE
OPTION BASE 1
PRINT MM.ERRMSG$; " |"; a(0)
ON ERROR CLEAR
OPTION BASE 0
PRINT MM.ERRMSG$
ON ERROR CLEAR
ERASE a
SUB WithLocal
  LOCAL b(2)
  OPTION BASE 1
  PRINT "in the SUB: "; MM.ERRMSG$
END SUB
WithLocal
ON ERROR CLEAR
OPTION BASE 1
DIM c(2)
PRINT "after ERASE:"; BOUND(c(), 0); BOUND(c(), 1); MM.ERRNO
ON ERROR ABORT
OPTION BASE 0
