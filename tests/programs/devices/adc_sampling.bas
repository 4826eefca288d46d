' Samples the ADC into arrays: held for the conversion (10 samples a channel
' at 1000 Hz a channel: 10 ms), then with the
' interrupt, then ADC RUN filling two integer arrays in turn.
DIM a(9), b(9), c(9), d(9)
ADC OPEN 1000, 4
t = TIMER
ADC START a(), b(), c(), d(), 0, 100
PRINT "held"; TIMER - t >= 10
PRINT a(0); b(9); c(5); " "; STR$(d(0), 0, 4)
ADC CLOSE
done = 0
ADC OPEN 2000, 1, Finished
ADC START a()
PRINT "goes on"; done
DO WHILE done = 0 : LOOP
PRINT "interrupt came"; done
DIM x%(3), y%(3)
x%(0) = 7 : y%(0) = 7
ADC RUN x%(), y%()
PRINT "before a fill"; MM.INFO(ADC)
DO WHILE MM.INFO(ADC) < 2 : LOOP
PRINT "both filled"; x%(0); y%(0)
ADC CLOSE
PRINT "closed"; MM.INFO(ADC)
ADC OPEN 600000, 4
END

SUB Finished
  done = 1
END SUB
