' The receive interrupt of a serial port: due once the buffer holds the
' level given in OPEN (here 4 characters); a SUB reads what came.
SETPIN GP5, GP4, COM2 : SETPIN GP1, GP0, COM1
OPEN "COM2: 115200, 1024, Received, 4" AS #2
DO WHILE got < 2
  PAUSE 10
LOOP
CLOSE #2
ON ERROR SKIP
OPEN "COM1: 9600, 256, Nowhere" AS #1
PRINT MM.ERRMSG$
ON ERROR SKIP
OPEN "COM1: 9600, 256, Received, 0" AS #1
PRINT MM.ERRMSG$
END

SUB Received
  got = got + 1
  LINE INPUT #2, a$
  PRINT "interrupt"; got; ": "; a$
  PRINT #2, "echo " + a$
END SUB
