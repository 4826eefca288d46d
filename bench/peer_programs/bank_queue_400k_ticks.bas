' A bank with three tellers, simulated tick by tick: customers arrive at the
' times of a random generator of its own, wait in a queue kept in a circular
' array, and are served for random times, until the day is over.
DIM q%(999), free%(3)
seed% = 4242
head% = 0 : tail% = 0 : count% = 0
t% = 0 : served% = 0 : waited% = 0 : longest% = 0
DO
  t% = t% + 1
  seed% = (seed% * 75 + 74) MOD 65537
  IF seed% MOD 10 < 4 THEN
    q%(tail%) = t% : tail% = (tail% + 1) MOD 1000 : count% = count% + 1
    IF count% > longest% THEN longest% = count%
  ENDIF
  FOR k% = 1 TO 3
    IF free%(k%) <= t% AND count% > 0 THEN
      waited% = waited% + t% - q%(head%)
      head% = (head% + 1) MOD 1000 : count% = count% - 1
      served% = served% + 1
      seed% = (seed% * 75 + 74) MOD 65537
      free%(k%) = t% + 2 + seed% MOD 7
    ENDIF
  NEXT k%
LOOP UNTIL t% >= 400000
PRINT (waited% MOD 1000003) + served% + longest%
