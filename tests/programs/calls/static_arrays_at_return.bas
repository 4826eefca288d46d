' STATIC arrays beside STATIC scalars keep their values across calls, also
' when the routine erases and re-dimensions one, recurses, or is left by an error.
SUB tally(n%)
  STATIC a%(3), c%, t$(1)
  a%(n% MOD 4) = a%(n% MOD 4) + n%
  c% = c% + 1
  t$(n% MOD 2) = t$(n% MOD 2) + STR$(n%)
  IF n% = 5 THEN
    ERASE a%
    DIM a%(5)
    a%(5) = 50
  ENDIF
  PRINT c%; a%(0); a%(1); a%(2); a%(3); " "; t$(0); "/"; t$(1)
END SUB

FUNCTION deep%(d%)
  STATIC h%(4)
  h%(d%) = h%(d%) + 1
  IF d% < 4 THEN deep% = deep%(d% + 1) ELSE deep% = h%(0) + h%(1) + h%(2) + h%(3) + h%(4)
END FUNCTION

SUB failing(k%)
  STATIC f%(2)
  f%(1) = f%(1) + k%
  PRINT "f"; f%(1)
  IF k% = 2 THEN PRINT 1 / 0
END SUB

FOR i% = 1 TO 7
  tally i%
NEXT
FOR i% = 1 TO 3
  PRINT deep%(0)
NEXT
ON ERROR IGNORE
failing 2
PRINT MM.ERRNO <> 0
failing 3
failing 4
