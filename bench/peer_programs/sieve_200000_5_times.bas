n% = 200000 : half% = 100000 : mark% = 0
DIM f%(n%)
c% = 0
FOR r% = 1 TO 5
  mark% = mark% + 1
  FOR i% = 2 TO n%
    IF f%(i%) <> mark% THEN
      c% = c% + 1
      IF i% <= half% THEN
        FOR j% = i% * 2 TO n% STEP i%
          f%(j%) = mark%
        NEXT j%
      ENDIF
    ENDIF
  NEXT i%
NEXT r%
PRINT c%
