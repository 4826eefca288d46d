' A 16 x 2 display: a centred title, a counter, raw controller bytes and
' a third line that grows the display to 4 x 20.
LCD INIT GP2, GP3, GP4, GP5, GP6, GP7
LCD 1, C16, "Vantrel"
FOR n = 1 TO 3
  LCD 2, 1, n
NEXT
LCD CMD &HC8
LCD DATA 79, 75
LCD 3, 1, "third line"
LCD CMD &H0F
ON ERROR SKIP
LCD 5, 1, "no"
PRINT MM.ERRMSG$
