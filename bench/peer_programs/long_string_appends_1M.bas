DIM s%(127600)
a$ = ""
FOR i% = 1 TO 255 : a$ = a$ + CHR$(65 + i% MOD 26) : NEXT i%
FOR i% = 1 TO 4000
  LONGSTRING APPEND s%(), a$
NEXT i%
FOR i% = 1 TO 200
  LONGSTRING APPEND s%(), CHR$(48 + i% MOD 10)
NEXT i%
c% = LLEN(s%())
FOR k% = 0 TO c% - 1 STEP 997
  c% = c% + LGETBYTE(s%(), k%)
NEXT k%
PRINT c%
