' A font whose data fall short of its header is kept; the run goes on.
DEFINEFONT #9
08 0C 20 01 FF 00
END DEFINEFONT
PRINT "runs"
