' A refused FONT leaves the font and its scale as they were.
FONT 2, 3
PRINT MM.FONTWIDTH; MM.FONTHEIGHT
DO
  READ c$
  IF c$ = "" THEN EXIT DO
  ON ERROR SKIP
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$; " /"; MM.FONTWIDTH; MM.FONTHEIGHT
LOOP
DATA "FONT 1, 100", "FONT 3, 0", "FONT 4, 2 x", "FONT 9", "FONT 5, 1", ""
