' PORT( ) reads digital inputs and outputs; any other pin is refused.
SETPIN GP0, DOUT : SETPIN GP1, DIN, PULLUP : PIN(GP0) = 1
PRINT PORT(GP0, 2)
SETPIN GP26, AIN : SETPIN GP6, CIN
DATA "x = PORT(GP0, 3)", "x = PORT(GP26, 1)", "x = PORT(GP0, 2, GP6, 1)", ""
DO
  READ s$ : IF s$ = "" THEN EXIT DO
  ON ERROR SKIP : EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
LOOP
