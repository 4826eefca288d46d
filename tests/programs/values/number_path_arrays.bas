' Elements in sums after the array is erased and made again, re-dimensioned,
' read at float indexes, and out of bounds.
DIM a(5)
FOR i = 0 TO 5 : a(i) = i * 1.5 : NEXT
s = 0 : n = 5
FOR r = 1 TO 2
  FOR i = 0 TO n : s = s + a(i) * 2 : NEXT
  PRINT s
  IF r = 1 THEN
    ERASE a
    DIM b%(3), a(2)
    a(0) = 100 : a(1) = 200 : a(2) = 300 : n = 2
  ENDIF
NEXT
FOR i = 0 TO 2 : PRINT a(i) + 1; a(i + 0.4) - 1; a(i / 2) : NEXT
DIM m%(2, 3)
FOR i = 0 TO 2 : FOR j = 0 TO 3 : m%(i, j) = i * 10 + j : NEXT : NEXT
t% = 0
FOR i = 0 TO 2 : FOR j = 0 TO 3 : t% = t% + m%(i, j) * (i <> j) : NEXT : NEXT
PRINT t%
FOR i = 0 TO 4
  PRINT a(i) + 1
NEXT
