' On the RP2350 an array has at most five dimensions; BOUND past them is an
' error.
DIM a%(1, 1, 1, 1, 1)
a%(1, 1, 1, 1, 1) = 9
PRINT a%(1, 1, 1, 1, 1); BOUND(a%(), 5)
ON ERROR SKIP
DIM b(1, 1, 1, 1, 1, 1)
PRINT MM.ERRMSG$
REDIM a%(1, 1, 1, 1, 1, 1)
