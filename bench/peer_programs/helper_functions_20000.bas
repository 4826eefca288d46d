' Number facts for 2 to 20000 from three small helper FUNCTIONs that the
' main loop calls in turn: a prime test, a digit sum and a digit reversal.
c% = 0
FOR n% = 2 TO 20000
  IF isprime%(n%) THEN
    c% = c% + digsum%(n%) * 3
  ELSE
    c% = c% + rev%(n%) MOD 97 + digsum%(n%)
  ENDIF
NEXT n%
PRINT c%

FUNCTION isprime%(n%)
  LOCAL d%
  isprime% = 0
  IF n% = 2 THEN isprime% = 1 : EXIT FUNCTION
  IF n% MOD 2 = 0 THEN EXIT FUNCTION
  d% = 3
  DO WHILE d% * d% <= n%
    IF n% MOD d% = 0 THEN EXIT FUNCTION
    d% = d% + 2
  LOOP
  isprime% = 1
END FUNCTION

FUNCTION digsum%(n%)
  LOCAL s%, m%
  m% = n%
  DO WHILE m% > 0
    s% = s% + m% MOD 10
    m% = m% \ 10
  LOOP
  digsum% = s%
END FUNCTION

FUNCTION rev%(n%)
  LOCAL r%, m%
  m% = n%
  DO WHILE m% > 0
    r% = r% * 10 + m% MOD 10
    m% = m% \ 10
  LOOP
  rev% = r%
END FUNCTION
