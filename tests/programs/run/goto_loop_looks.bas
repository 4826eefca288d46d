' Tight loops of GOTO, in the program and inside a FUNCTION, see at the next
' statement what a timer, ON ERROR SKIP or an error asks for
FOR w% = 1 TO 400
NEXT
SETTICK 2, Ticked, 1
spin:
IF n% < 3 THEN GOTO spin
SETTICK 0, 0, 1
PRINT "ticks"; n%
PRINT "function"; Waits%()
PRINT "after"; Fails%(0)
PRINT "not reached"
END
SUB Ticked
  n% = n% + 1
END SUB
FUNCTION Waits%()
  SETTICK 1, Ticked, 1
  again:
  IF n% < 6 THEN GOTO again
  SETTICK 0, 0, 1
  ON ERROR SKIP 1
  z = 1 / 0
  Waits% = n% * 100 + MM.ERRNO
END FUNCTION
FUNCTION Fails%(d%)
  again2:
  d% = d% + 1
  IF d% < 50 THEN GOTO again2
  Fails% = 1 / (d% - 50)
END FUNCTION
