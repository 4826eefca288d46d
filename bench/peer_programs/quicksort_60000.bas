n% = 60000
DIM a%(n%)
seed% = 1
FOR i% = 1 TO n%
  seed% = (seed% * 75 + 74) MOD 65537
  a%(i%) = seed%
NEXT i%
qsort 1, n%
c% = 0
FOR i% = 1 TO n% STEP 7
  c% = c% + a%(i%) MOD 1000
NEXT i%
FOR i% = 2 TO n%
  IF a%(i% - 1) > a%(i%) THEN c% = -1
NEXT i%
PRINT c%

' Sorts a%(lo%) to a%(hi%) in place, around the middle element's value.
SUB qsort(lo%, hi%)
  LOCAL i%, j%, p%, t%
  i% = lo% : j% = hi% : p% = a%((lo% + hi%) \ 2)
  DO WHILE i% <= j%
    DO WHILE a%(i%) < p% : i% = i% + 1 : LOOP
    DO WHILE a%(j%) > p% : j% = j% - 1 : LOOP
    IF i% <= j% THEN
      t% = a%(i%) : a%(i%) = a%(j%) : a%(j%) = t%
      i% = i% + 1 : j% = j% - 1
    ENDIF
  LOOP
  IF lo% < j% THEN qsort lo%, j%
  IF i% < hi% THEN qsort i%, hi%
END SUB
