' An endless loop inside a FUNCTION runs on the program's clock: its SETTICK
' routine keeps its time, and the run's time-out ends the loop.
SETTICK 100, Beat
PRINT Forever()
FUNCTION Forever()
  DO : LOOP
END FUNCTION
SUB Beat
  PRINT TIMER \ 100;
END SUB
