' BOUND( ) whose dimension is worked out by a FUNCTION that erases the array
' and makes it again: the bound is the new array's, in the program's text
' and in a loop that meets the same BOUND again.
DIM a%(5)
PRINT BOUND(a%(), f%(1))
FOR i% = 2 TO 3
  PRINT BOUND(a%(), f%(i%)); BOUND(a%())
NEXT i%
ON ERROR SKIP : PRINT BOUND(a%(), gone%())
PRINT MM.ERRMSG$

FUNCTION f%(k%)
  ERASE a% : DIM a%(k% * 10)
  f% = 1
END FUNCTION

FUNCTION gone%()
  ERASE a%
  gone% = 1
END FUNCTION
