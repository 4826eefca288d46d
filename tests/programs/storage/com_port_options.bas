' A port's option words, S2, EVEN, ODD, 7BIT and INV, end its settings after
' any number of the numbered ones (the documentation's own example first).
' An option before a numbered setting, both parities, a fifth numbered
' setting and a baud rate outside 1200 to 921600 are refused, the port left
' closed; a word in the interrupt's place that is no option names a routine.
DO
  READ s$
  IF s$ = "end" THEN EXIT DO
  SETPIN GP5, GP4, COM2
  ON ERROR SKIP
  OPEN s$ AS #8
  PRINT s$; " -> "; MM.ERRMSG$
  ON ERROR SKIP
  CLOSE #8
LOOP
DATA "COM2:9600, 1024, S2", "COM2:S2", "COM2:4800, even", "COM2:9600, 1024, Arrived, ODD, 7BIT"
DATA "COM2:19200, 1024, Arrived, 256, S2", "COM2:9600,,, 2, inv", "COM2: 1200, 64, 0, 1, EVEN, S2, 7BIT, INV"
DATA "COM2:921600, 256, S2,"
DATA "COM2:1199", "COM2:921601, 256, S2", "COM2:S2, 9600", "COM2:9600, EVEN, ODD"
DATA "COM2:9600, 256, Arrived, 4, 5", "COM2:9600, 256, S3"
DATA "end"

SUB Arrived
END SUB
