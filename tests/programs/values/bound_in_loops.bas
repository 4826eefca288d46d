' BOUND( ) of plain arrays met again in loops: each dimension, the array
' made again bigger, erased and made again, a LOCAL array of the same name
' in a SUB, and the errors of a dimension out of range, an array not
' declared and a dimension that is no number, met on each run.
DIM a%(4), g$(2, 7), f(3)
FOR i% = 1 TO 2
  PRINT BOUND(a%()); BOUND(a%(), 0); BOUND(g$(), 2); BOUND(g$(), i%); BOUND(f(), 3); BOUND(f(), i% + 1)
  ERASE a%
  DIM a%(4 + i%)
  PRINT BOUND(a%()); : inner 3 * i%
  ON ERROR SKIP : x = BOUND(a%(), 9 - i%)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = BOUND(a%(), -i%)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = BOUND(none%(), 1)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = BOUND(none%(), 1 / 0)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = BOUND(a%(), "one")
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = BOUND(a%(), 1 / 0)
  PRINT MM.ERRMSG$
NEXT i%

SUB inner n%
  LOCAL a%(n%)
  PRINT BOUND(a%()); BOUND(f())
END SUB
