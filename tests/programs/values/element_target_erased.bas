' The array stored to is erased by the value's FUNCTION: the store finds
' it gone, the second time round as the first.
DIM b(3)
FOR i = 1 TO 2
  b(i) = i
  PRINT b(i)
NEXT i
FOR i = 1 TO 2
  b(1) = gone()
NEXT i
FUNCTION gone()
  ERASE b
  gone = 5
END FUNCTION
