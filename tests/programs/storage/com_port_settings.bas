' OPEN of a serial port checks its settings before the port opens: the baud
' rate within the documented 1200 to 921600, a buffer size the port
' can hold, and only the two ports the board has. A refused OPEN leaves the
' port closed, so the next OPEN of it works.
DO
  SETPIN GP1, GP0, COM1 : SETPIN GP5, GP4, COM2
  READ s$
  IF s$ = "end" THEN EXIT DO
  ON ERROR SKIP
  OPEN s$ AS #1
  PRINT s$; " -> "; MM.ERRMSG$
  ON ERROR SKIP
  CLOSE #1
LOOP
DATA "COM1:-5", "COM1:0", "COM1:abc", "COM1:1E308", "COM1:1199", "COM1:921601"
DATA "COM1:9600,1E12", "COM1:9600,0", "COM2:9600,1048577"
DATA "COM3:9600", "COM0", "com12:"
DATA "COM1:1200", "COM2:921600, 1048576", "COM1:9600,,", "COM1", "COM2: 115200, 1"
DATA "end"
