' The Pico's own pins, by their numbers 41 to 44 or their GP names: GP23 an
' output (the power supply's mode), GP24 an input high while VBUS is there,
' GP25 the LED's output (also PWM4B), GP29 an analogue input reading a third
' of VSYS. Each keeps to what the board wires it to.
PRINT MM.INFO(PINNO GP23); MM.INFO(PINNO GP24); MM.INFO(PINNO GP25); MM.INFO(PINNO "GP29")
SETPIN 41, DOUT : PIN(41) = 1 : PRINT PIN(41); PIN(GP23)
SETPIN 42, DIN : PRINT PIN(42); PIN(GP24)
SETPIN 43, DOUT : PIN(GP25) = 1 : PRINT PIN(43)
SETPIN GP29, AIN : PRINT PIN(44)
SETPIN 44, ARAW : PRINT PIN(GP29)
SETPIN 43, PWM4B : PWM 4, 1000, , 25
DO
  READ s$ : IF s$ = "" THEN EXIT DO
  ON ERROR SKIP : EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
LOOP
LIST PINS
DATA "SETPIN 41, DIN", "SETPIN GP23, PWM", "SETPIN GP24, DOUT", "SETPIN 42, INTH, vbus", "SETPIN 44, DOUT"
DATA "SETPIN GP29, PIO0", "SETPIN 45, DOUT", "SETPIN 43, PWM4A", "SETPIN GP24, GP25, COM2", "x = PULSIN(43, 1)"
DATA "SETPIN 42, OFF", ""
SUB vbus
END SUB
