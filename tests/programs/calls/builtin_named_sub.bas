' A SUB named like a built-in command is refused at its definition: the
' statement would run the command and never reach it.
PRINT "must not run"
Cls
SUB Cls
  PRINT "my own"
END SUB
