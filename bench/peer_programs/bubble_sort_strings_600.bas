' A bubble sort of 600 six-letter words: string elements compared and
' swapped in a single-line IF, passes repeated by DO ... LOOP WHILE.
n% = 600
DIM s$(n%)
r% = 12345
FOR i% = 1 TO n%
  w$ = ""
  FOR k% = 1 TO 6
    r% = (r% * 75 + 74) MOD 65537
    w$ = w$ + CHR$(97 + r% MOD 26)
  NEXT k%
  s$(i%) = w$
NEXT i%
DO
  swapped% = 0
  FOR i% = 1 TO n% - 1
    IF s$(i%) > s$(i% + 1) THEN t$ = s$(i%) : s$(i%) = s$(i% + 1) : s$(i% + 1) = t$ : swapped% = 1
  NEXT i%
LOOP WHILE swapped%
c% = 0
FOR i% = 1 TO n% STEP 5 : c% = (c% * 31 + ASC(s$(i%)) + ASC(RIGHT$(s$(i%), 1))) MOD 1000003 : NEXT i%
PRINT c%
