' G-code lines as CNC programs write them: several words of different
' groups on a line, inches, and arcs the controller follows at the feed.
STEPPER INIT
STEPPER AXIS X, GP0, GP1
STEPPER AXIS Y, GP2, GP3
STEPPER AXIS Z, GP4, GP5
STEPPER RUN
STEPPER GC G21 G90 G17 G1 X10 Y5 F3000
Done "settings and a move on one line"
STEPPER GC G91 G1 X-10 Y-5
STEPPER GC G90
Done "relative then absolute"
STEPPER GC G20 G1 X1 Y0.5 F50       ' inches, 25.4 mm, 1270 mm a minute
Done "inches"
STEPPER GC X0 Y0                    ' still inches until G21
STEPPER GC G21
Done "inches until G21"
' a whole circle of radius 10 about (10, 0) at 600 mm a minute: 62.8 mm
' of chords take 6.3 s; halfway it is across the circle at (20, 0)
STEPPER GC G2 X0 Y0 I10 J0 F600
t = TIMER
PAUSE 1578 : STEPPER STATUS
PAUSE 1575 : STEPPER STATUS
Done "whole circle"
PRINT "in"; TIMER - t; " ms"
' the same by R: two half circles, the second the larger arc way round
STEPPER GC G3 X20 Y0 R10
STEPPER GC G3 X0 Y0 R-10 Z-2        ' a helix down to Z -2
Done "two halves by R"
DO
  READ s$
  IF s$ = "end" THEN EXIT DO
  ON ERROR SKIP
  EXECUTE "STEPPER GC " + s$
  PRINT s$; " -> "; MM.ERRMSG$
LOOP
DATA "G0 G1 X5", "G90 G91 X5", "G4 P10 G1 X5", "G2 X5", "G2 X40 Y0 R5"
DATA "G2 X5 Y0 I2", "end"
STEPPER STATUS
END

SUB Done(what$)
  DO : LOOP UNTIL PEEK(STEPPER ACTIVE) = 0
  PRINT what$; ": X="; STR$(PEEK(STEPPER X), 0, 3); " Y="; STR$(PEEK(STEPPER Y), 0, 3); " Z="; STR$(PEEK(STEPPER Z), 0, 3)
END SUB
