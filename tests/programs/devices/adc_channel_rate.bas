' ADC OPEN's frequency is each channel's rate: four 100-element arrays at
' 1000 Hz take 100 ms, and ADC RUN fills at the channels' rate together.
' The limit is the board's clock over 96 samples a second, all channels.
DIM a(99), b(99), c(99), d(99)
ADC OPEN 1000, 4
t = TIMER
ADC START a(), b(), c(), d()
PRINT "ADC START took"; TIMER - t; " ms"
ADC CLOSE
ADC OPEN 1000, 2
DIM x%(99), y%(99)
t = TIMER
ADC RUN x%(), y%()
DO WHILE MM.INFO(ADC) < 1 : LOOP
PRINT "first ADC RUN buffer after"; TIMER - t; " ms"
ADC CLOSE
DATA "ADC OPEN 520833, 4", "ADC OPEN 520834, 4", "ADC OPEN 2083333, 1", ""
DO
  READ s$ : IF s$ = "" THEN EXIT DO
  ON ERROR SKIP : EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
  ADC CLOSE
LOOP
