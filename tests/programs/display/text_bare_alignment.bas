' TEXT takes its alignment letters without quotes too. A string variable of
' such a name keeps its meaning; a number variable of one could only mean
' the letters; any other argument is evaluated. Each row: where the text
' drawn at (100, 100) lands (left, top), or the error.
DIM RB AS STRING = "LT"
C = 5
CLS : ON ERROR CLEAR : ON ERROR SKIP : TEXT 100, 100, "H", "CM" : Show "'CM'"
CLS : ON ERROR CLEAR : ON ERROR SKIP : TEXT 100, 100, "H", CM : Show "CM"
CLS : ON ERROR CLEAR : ON ERROR SKIP : TEXT 100, 100, "H", cm : Show "cm"
CLS : ON ERROR CLEAR : ON ERROR SKIP : TEXT 100, 100, "H", "RB" : Show "'RB'"
CLS : ON ERROR CLEAR : ON ERROR SKIP : TEXT 100, 100, "H", RB : Show "RB, a string variable holding LT"
CLS : ON ERROR CLEAR : ON ERROR SKIP : TEXT 100, 100, "H", rB, 1 : Show "rB, 1"
CLS : ON ERROR CLEAR : ON ERROR SKIP : TEXT 100, 100, "H", "LT" : Show "'LT'"
CLS : ON ERROR CLEAR : ON ERROR SKIP : TEXT 100, 100, "H", LT : Show "LT"
CLS : ON ERROR CLEAR : ON ERROR SKIP : TEXT 100, 100, "H", C, 1, 2 : Show "C, 1, 2 (C a number variable)"
CLS : ON ERROR CLEAR : ON ERROR SKIP : TEXT 100, 100, "H", "C" + "M" : Show "'C' + 'M'"
CLS : ON ERROR CLEAR : ON ERROR SKIP : TEXT 100, 100, "H", CB, 1, 1, RGB(RED) : Show "CB, 1, 1, RGB(RED)"
CLS : ON ERROR CLEAR : ON ERROR SKIP : TEXT 100, 100, "H", XY : Show "XY"
CLS : ON ERROR CLEAR : ON ERROR SKIP : TEXT 100, 100, "H", CM + 1 : Show "CM + 1"
CLS : ON ERROR CLEAR : ON ERROR SKIP : TEXT 100, 100, "H", LT$ : Show "LT$ (empty)"

' The row's text and where the lit pixels near (100, 100) start, or the error.
SUB Show(t$)
  LOCAL x, y, lft = 999, top = 999
  IF MM.ERRNO THEN PRINT t$; " -> "; MM.ERRMSG$ : EXIT SUB
  FOR y = 70 TO 130
    FOR x = 70 TO 130
      IF PIXEL(x, y) THEN lft = MIN(lft, x) : top = MIN(top, y)
    NEXT
  NEXT
  PRINT t$; ":"; lft; top
END SUB
