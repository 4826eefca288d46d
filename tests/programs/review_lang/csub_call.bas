' A CSUB of the program is refused as machine code, not as an unknown command.
CSUB blink integer
  00000000 47704770
END CSUB
PRINT "before"
blink 5
PRINT "not reached"
