' The same READ statements run again and again: each run takes the next
' items as the first did. Literals give their value each time; a word or an
' expression is worked out afresh for a number target; a target is found
' again after its variable was erased, and a LOCAL of the same name is the
' routine's own.
DATA 7, "seven", 007, -2.5E1, &HFF, &B101, +3, 1E, &HZZ, ""
DATA x + 1, hue, nextn(), seven
hue = 40 : x = 1
FOR pass% = 1 TO 2
  RESTORE
  READ a, b$, c$, d, e, f, g, h$, i$, j$
  PRINT a; "|"; b$; "|"; c$; "|"; d; "|"; e; "|"; f; "|"; g; "|"; h$; "|"; i$; "|"; j$; "|"
  READ n1, n2, n3, w$
  PRINT n1; n2; n3; " "; w$
  x = x + 10 : hue = hue + 1
NEXT pass%

' A number target refuses a string item on every run.
FOR pass% = 1 TO 2
  RESTORE
  ON ERROR SKIP
  READ a, a
  PRINT a; " "; MM.ERRMSG$
NEXT pass%

' Plain targets, then an element whose index is the target just read.
DIM t%(5)
RESTORE pairs
FOR pass% = 1 TO 3
  READ k%, t%(k%)
NEXT pass%
PRINT t%(1); t%(3); t%(5)

' A variable the READ made, erased and made again by the next run.
FOR pass% = 1 TO 2
  RESTORE pairs
  READ fresh%
  PRINT fresh%;
  ERASE fresh%
NEXT pass%
PRINT

' A LOCAL of the same name as a global: the routine's READ fills its own.
total% = 100
RESTORE pairs
FOR pass% = 1 TO 2
  Fill
  READ total%
  PRINT total%
NEXT pass%

' READ in a single-line IF's parts, READ SAVE and READ RESTORE.
RESTORE pairs
FOR pass% = 1 TO 4
  IF pass% MOD 2 THEN READ p%, q% : PRINT p%; q%; ELSE READ SAVE : READ r% : READ RESTORE : PRINT r%;
NEXT pass%
PRINT

' After a name, anything but a comma or the end is an error once the name's
' item is read; so is a comma with no target after it.
FOR pass% = 1 TO 2
  RESTORE pairs
  ON ERROR SKIP
  READ s% junk
  PRINT s%; " "; MM.ERRMSG$
  ON ERROR SKIP
  READ u%,
  PRINT u%; " "; MM.ERRMSG$
NEXT pass%

SUB Fill
  LOCAL total%
  READ total%
  PRINT "local"; total%;
END SUB

FUNCTION nextn()
  STATIC calls%
  calls% = calls% + 1
  nextn = calls%
END FUNCTION

pairs:
DATA 1, 10, 3, 30, 5, 50
