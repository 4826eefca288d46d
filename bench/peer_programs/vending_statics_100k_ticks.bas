' A coin-operated vending machine simulated tick by tick, its parts kept
' the way a hobbyist keeps state between calls, in STATIC variables: a
' pseudo-random coin switch, a debouncer, the vending state machine, a code
' display and a running meter with a histogram. Prints a checksum of them.
FOR t% = 1 TO 100000
  IF rnd%(5) > 1 THEN raw% = 1 ELSE raw% = 0
  IF debounce%(raw%) THEN machine 1 ELSE machine 0
  IF t% MOD 7 = 0 THEN machine 2
NEXT t%
PRINT meter%(-1)

' The next pseudo-random number below n%.
FUNCTION rnd%(n%)
  STATIC seed%
  seed% = (seed% * 1103 + 12345) MOD 65536
  rnd% = seed% MOD n%
END FUNCTION

' The switch as it reads once it has held for three ticks.
FUNCTION debounce%(raw%)
  STATIC last%, runs%, stable%
  IF raw% = last% THEN
    runs% = runs% + 1
    IF runs% >= 3 THEN stable% = raw%
  ELSE
    runs% = 0
    last% = raw%
  ENDIF
  debounce% = stable%
END FUNCTION

' Event 1: a coin is in the slot (counted when it arrives), 0: none, 2: the
' vend button; two coins buy one item (a
' display showing B first gives one back).
SUB machine(event%)
  STATIC state%, credit%, sold%, was%
  LOCAL dummy%
  SELECT CASE state%
    CASE 0
      IF event% = 1 AND was% = 0 THEN credit% = credit% + 1 : state% = 1
    CASE 1
      IF event% = 1 AND was% = 0 THEN credit% = credit% + 1
      IF event% = 2 THEN state% = 2
    CASE ELSE
      IF credit% >= 2 THEN
        credit% = credit% - 2
        sold% = sold% + 1
        dummy% = meter%(sold% MOD 10)
        IF show%(credit% MOD 4) = 66 THEN credit% = credit% + 1
      ENDIF
      state% = 0
  END SELECT
  IF event% <> 2 THEN was% = event%
END SUB

' The display's last six codes, and the code of the first of them.
FUNCTION show%(c%)
  STATIC codes$
  codes$ = RIGHT$(codes$ + CHR$(65 + c%), 6)
  IF c% = 3 THEN codes$ = LEFT$(codes$, 3)
  show% = ASC(codes$)
END FUNCTION

' Adds v% to the meter (v% < 0: adds nothing) and gives its checksum.
FUNCTION meter%(v%)
  STATIC total%, count%, hist%(9)
  LOCAL k%, sum%
  IF v% >= 0 THEN
    total% = total% + v%
    count% = count% + 1
    hist%(v%) = hist%(v%) + 1
  ELSE
    FOR k% = 0 TO 9
      sum% = sum% + hist%(k%) * (k% + 1)
    NEXT k%
    meter% = total% * 7 + count% * 3 + sum%
  ENDIF
END FUNCTION
