' A unit converter answering a stream of requests. Each request names a
' quantity and two of its units: the quantity's table is read again from
' DATA (RESTORE to its label) into arrays, each unit found by a scan that
' leaves its loop with EXIT FOR, and the value converted and summed.
DIM fac(9), nm$(9)
total% = 0 : chars% = 0 : misses% = 0
FOR r% = 1 TO 20000
  q% = r% MOD 3
  IF q% = 0 THEN RESTORE lengths
  IF q% = 1 THEN RESTORE masses
  IF q% = 2 THEN RESTORE volumes
  READ n%
  FOR i% = 1 TO n%
    READ nm$(i%), fac(i%)
  NEXT i%
  a$ = nm$((r% * 7) MOD n% + 1)
  b$ = nm$((r% * 3) MOD (n% + 1) + 1)
  fa = 0 : fb = 0
  FOR i% = 1 TO n%
    IF nm$(i%) = a$ THEN fa = fac(i%) : EXIT FOR
  NEXT i%
  FOR i% = 1 TO n%
    IF nm$(i%) = b$ THEN fb = fac(i%) : EXIT FOR
  NEXT i%
  IF fb = 0 THEN
    misses% = misses% + 1
  ELSE
    v = r% MOD 100 + 1
    w = v * fa / fb
    total% = total% + INT(1000 * w / (1 + w))
    chars% = chars% + LEN(a$) + LEN(b$)
  ENDIF
NEXT r%
PRINT total% + chars% + misses%
END

lengths:
DATA 7
DATA "mm", 0.001, "cm", 0.01, "m", 1, "km", 1000
DATA "inch", 0.0254, "foot", 0.3048, "mile", 1609.344
masses:
DATA 6
DATA "g", 0.001, "kg", 1, "tonne", 1000, "ounce", 0.028349523125
DATA "pound", 0.45359237, "stone", 6.35029318
volumes:
DATA 5
DATA "ml", 0.001, "litre", 1, "pint", 0.56826125, "gallon", 4.54609, "cup", 0.25
