' A bank of four lifts run by a menu of events, as a hobbyist's controller
' would be written: each event picks its handler with ON ... GOSUB, the
' handlers decide with single-line IF ... THEN GOSUB, and the lifts' own
' counters are array elements that FOR loops step.
DIM pos%(3), goal%(3), trips%(3), door%(3), k%(3), calls%(15)
seed% = 4321 : served% = 0 : moved% = 0 : idle% = 0 : full% = 0
total% = 0 : shown% = 0 : best% = 0 : d% = 0 : c% = 0 : f% = 0
FOR t% = 1 TO 100000
  GOSUB rand
  ON r% MOD 4 + 1 GOSUB newcall, advance, advance, audit
  IF t% MOD 50 = 0 THEN GOSUB menu
NEXT t%
PRINT served% + moved% * 3 + idle% * 7 + full% * 11 + total% + shown%
END

rand:
  seed% = (seed% * 75 + 74) MOD 65537
  r% = seed%
  RETURN

newcall:
  f% = r% MOD 16
  IF calls%(f%) < 9 THEN calls%(f%) = calls%(f%) + 1 ELSE full% = full% + 1
  RETURN

advance:
  FOR c% = 0 TO 3
    IF pos%(c%) = goal%(c%) THEN GOSUB arrive ELSE GOSUB travel
  NEXT c%
  RETURN

travel:
  IF pos%(c%) < goal%(c%) THEN pos%(c%) = pos%(c%) + 1 ELSE pos%(c%) = pos%(c%) - 1
  moved% = moved% + 1
  RETURN

arrive:
  served% = served% + calls%(pos%(c%)) : calls%(pos%(c%)) = 0
  FOR door%(c%) = 1 TO 3 : NEXT
  GOSUB pick
  RETURN

pick:
  best% = 99 : goal%(c%) = pos%(c%)
  FOR k%(c%) = 0 TO 15
    IF calls%(k%(c%)) > 0 THEN GOSUB nearer
  NEXT k%(c%)
  IF best% = 99 THEN idle% = idle% + 1 ELSE trips%(c%) = trips%(c%) + 1
  RETURN

nearer:
  d% = ABS(k%(c%) - pos%(c%))
  IF d% < best% THEN best% = d% : goal%(c%) = k%(c%)
  RETURN

audit:
  total% = 0
  FOR c% = 0 TO 3 : total% = total% + trips%(c%) + door%(c%) : NEXT c%
  IF total% MOD 7 = 3 THEN GOSUB rush
  RETURN

menu:
  GOSUB rand
  ON r% MOD 3 + 1 GOSUB showfloors, opendoors, rush
  RETURN

showfloors:
  FOR k%(0) = 0 TO 3 : shown% = shown% + pos%(k%(0)) : NEXT k%(0)
  RETURN

opendoors:
  FOR c% = 0 TO 3 : door%(c%) = 0 : NEXT c%
  RETURN

rush:
  calls%(0) = calls%(0) + 1
  IF calls%(0) > 9 THEN calls%(0) = 9 : full% = full% + 1
  RETURN
