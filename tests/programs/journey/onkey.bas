' react to keys with ON KEY while the main loop counts
' (the space key has its own routine; the tick takes it out of the queue)
DIM got$ = "", spaces = 0
ON KEY 32, SpaceBar
PAUSE 20
ON KEY AnyKey
n = 0
DO WHILE n < 50
  n = n + 1
  PAUSE 1
LOOP
ON KEY 0
ON KEY 32, 0
PRINT "keys: ["; got$; "] spaces:"; spaces
ON KEY 300, SpaceBar
END
SUB AnyKey
  LOCAL k$
  k$ = INKEY$
  IF k$ <> "" THEN got$ = got$ + k$
END SUB
SUB SpaceBar
  spaces = spaces + 1
END SUB
