' A data logger's buffer: sensor records kept in a long string, then read
' back one record at a time, their fields picked out and summed.
DIM log%(2000)
FOR r% = 1 TO 600
  LONGSTRING APPEND log%(), "ID=" + STR$(r% MOD 17) + ";T=" + STR$(15 + (r% * 7) MOD 20) + ";H=" + STR$(30 + (r% * 13) MOD 50) + "|"
NEXT r%
c% = LLEN(log%())
FOR pass% = 1 TO 1000
  p% = 1
  DO
    q% = LINSTR(log%(), "|", p%)
    IF q% = 0 THEN EXIT DO
    rec$ = LGETSTR$(log%(), p%, q% - p%)
    t% = INSTR(rec$, "T=") : h% = INSTR(rec$, "H=")
    c% = c% + VAL(MID$(rec$, t% + 2)) * 3 + VAL(MID$(rec$, h% + 2)) + pass%
    p% = q% + 1
  LOOP
NEXT pass%
PRINT c%
