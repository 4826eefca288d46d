' A text adventure's command parser: a command upper-cased, split at its
' first space, and its verb chosen by SELECT CASE on strings.
DIM w$(5)
w$(0) = "go north" : w$(1) = "take lamp" : w$(2) = "LOOK" : w$(3) = "drop key now" : w$(4) = "Inventory" : w$(5) = "jump"
c% = 0
FOR i% = 1 TO 60000
  cmd$ = UCASE$(w$(i% MOD 6))
  p% = INSTR(cmd$, " ")
  IF p% > 0 THEN v$ = LEFT$(cmd$, p% - 1) : o$ = MID$(cmd$, p% + 1) ELSE v$ = cmd$ : o$ = ""
  SELECT CASE v$
    CASE "GO", "WALK"
      c% = c% + LEN(o$)
    CASE "TAKE", "GET"
      c% = c% + 2 * LEN(o$)
    CASE "LOOK", "L"
      c% = c% + 1
    CASE "DROP"
      c% = c% + ASC(o$)
    CASE "INVENTORY", "I"
      c% = c% + 7
    CASE ELSE
      c% = c% - 1
  END SELECT
NEXT i%
PRINT c%
