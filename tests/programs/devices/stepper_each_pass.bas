' STEPPER's forms read their axis, pins, values and G-code the same way on
' every pass of a loop: a pin by GP name or number, values left out, a line
' held in a string, built from numbers or written out; the same errors on
' the same passes.
STEPPER INIT 1, 64
STEPPER RUN
FOR pass% = 1 TO 3
  STEPPER AXIS X, GP0, GP1, , 0, 80 * pass%, 3000, 500
  STEPPER AXIS Y, 4, 5
  STEPPER LIMITS X, -100 * pass%, 100
  STEPPER TUNE Y, 1, 40 + pass%
  STEPPER POSITION X, pass%
  STEPPER POSITION y, -pass%
  line$ = "G1 X" + STR$(pass% * 2) + " F3000"
  STEPPER GC line$
  STEPPER GCODE 1, X, pass% * 3, Y, 1
  STEPPER GC G1 Y2 F6000
  STEPPER SPINDLE ON
  DO : LOOP UNTIL PEEK(STEPPER ACTIVE) = 0
  PRINT pass%; " X="; STR$(PEEK(STEPPER X), 0, 3); " Y="; STR$(PEEK(STEPPER Y), 0, 3);
  STEPPER SPINDLE OFF
  STEPPER STATUS
  ON ERROR SKIP
  STEPPER AXIS W, GP0, GP1
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  STEPPER LIMITS X, 10, -10 * pass%
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  STEPPER GCODE 1, X
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  STEPPER POSITION X 5
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  STEPPER SPINDLE MAYBE
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  STEPPER RUN 1, 2
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  STEPPER TUNE A, , 1E300
  PRINT " ["; MM.ERRMSG$; "]"
  STEPPER POSITION HOME
NEXT pass%
