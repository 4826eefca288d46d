' A game's shape: the key buffer is emptied before each wait for a key.
' Scripted keys come one at a time, so none is lost to the emptying.
FOR n = 1 TO 4
  DO WHILE INKEY$ <> "" : LOOP
  DO : k$ = INKEY$ : LOOP UNTIL k$ <> ""
  PRINT n; ASC(k$)
NEXT
