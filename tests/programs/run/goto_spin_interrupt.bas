' A loop of one GOTO is left only by its timer's routine, which ends the run
' on its third tick
SETTICK 3, Ticked
spin:
GOTO spin
SUB Ticked
  n% = n% + 1
  PRINT "tick"; n%
  IF n% = 3 THEN END
END SUB
