' PWM as documented: a negative duty inverts the output, phase and defer,
' PWM SYNC with its offsets (-1 leaves a channel out), and frequencies from
' the board's own clock: (200 MHz + 1) / 2^24 to 200 MHz / 4.
SETPIN GP0, PWM : SETPIN GP1, PWM : SETPIN GP2, PWM : SETPIN GP4, PWM
PWM 0, 1000, -25, 75
PWM 1, 2000, 50, , 1, 1
PWM 2, 3000, -100, , 0, 1
PWM SYNC 10, 25.5, -1
DATA "PWM 0, 1000, -101", "PWM 0, 1000, 50, 50, 2", "PWM 0, 1000, 50, 50, 0, -1", "PWM SYNC 101"
DATA "PWM 3, 11.9, 50", "PWM 3, 11.93, 50", "PWM 3, 50000000, 50", "PWM 3, 50000001, 50", ""
DO
  READ s$ : IF s$ = "" THEN EXIT DO
  ON ERROR SKIP : EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
LOOP
