' The Towers of Hanoi solved by a recursive FUNCTION of four parameters:
' it counts the moves, weighing each by the pegs it joins.
FUNCTION hanoi%(n%, from%, dest%, via%)
  IF n% = 0 THEN
    hanoi% = 0
  ELSE
    hanoi% = hanoi%(n% - 1, from%, via%, dest%) + from% * 3 + dest% + hanoi%(n% - 1, via%, dest%, from%)
  ENDIF
END FUNCTION

total% = 0
FOR discs% = 14 TO 16
  total% = total% + hanoi%(discs%, 1, 3, 2)
NEXT discs%
PRINT total%
