' Number theory as a teacher sets it: every number up to the limit is
' factorised by trial division, the sum of its divisors made from the
' factors, perfect numbers counted, and Euclid's GCD of the number and its
' divisor sum added up.
total% = 0 : perfect% = 0
FOR n% = 2 TO 20000
  m% = n% : sigma% = 1 : p% = 2
  DO WHILE p% * p% <= m%
    IF m% MOD p% = 0 THEN
      pk% = 1
      DO WHILE m% MOD p% = 0
        m% = m% \ p% : pk% = pk% * p%
      LOOP
      sigma% = sigma% * ((pk% * p% - 1) \ (p% - 1))
    ENDIF
    p% = p% + 1
  LOOP
  IF m% > 1 THEN sigma% = sigma% * (m% + 1)
  IF sigma% = 2 * n% THEN perfect% = perfect% + 1
  a% = n% : b% = sigma%
  DO WHILE b% <> 0
    t% = a% MOD b% : a% = b% : b% = t%
  LOOP
  total% = total% + a% + sigma% MOD 97
NEXT n%
PRINT total% + perfect% * 100000
