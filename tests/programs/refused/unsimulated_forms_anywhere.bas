' A form the simulation lacks is refused by name wherever it runs: EXECUTE
' gives it alone and after THEN or ELSE. AA and MAP before a comma, an
' operator or nothing are variables of the plain commands, which draw with
' them.
DO
  READ s$
  IF s$ = "end" THEN EXIT DO
  ON ERROR SKIP
  EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
LOOP
DATA "BLIT MERGE 0, 0, 0, 10, 10", "IF 1 THEN BLIT MERGE 0, 0, 0, 10, 10"
DATA "IF 0 THEN PRINT ELSE BLIT MEMORY 0, 0, 0", "IF 1 THEN BLIT COMPRESSED 0, 0, 0"
DATA "IF 1 THEN TRIANGLE SAVE #1, 0, 0, 9, 0, 0, 9", "IF 0 THEN PRINT ELSE TRIANGLE RESTORE #1"
DATA "LINE AA 0, 0, 9, 9", "IF 1 THEN COLOUR MAP a%(), b%()", "COLOR MAP a%(), b%()"
DATA "end"
aa = 3 : map = RGB(RED)
COLOUR MAP
LINE AA, 0, AA, 5
LINE AA + 2, 0, AA + 2, 5, 1, MAP + RGB(BLUE)
PRINT HEX$(PIXEL(3, 2)); " "; HEX$(PIXEL(5, 2))
