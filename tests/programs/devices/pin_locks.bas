' A pin whose PWM channel runs is locked to PWM until PWM n, OFF; the pins
' ADC OPEN samples are locked to it until ADC CLOSE. Setting the same
' function again, and the other pins, stay free.
SETPIN GP0, PWM : PWM 0, 1000, 50
SETPIN GP3, PWM1B : SERVO 1, , 30
SETPIN GP26, AIN : ADC OPEN 1000, 2
Try "SETPIN GP0, DOUT" : Try "SETPIN GP0, OFF" : Try "SETPIN GP0, GP1, I2C" : Try "SETPIN GP0, PWM0A"
Try "SETPIN GP1, DOUT" : Try "SETPIN GP3, DIN" : Try "SETPIN GP2, GP3, I2C2"
Try "SETPIN GP26, DOUT" : Try "SETPIN GP27, GP26, I2C2" : Try "SETPIN GP27, ARAW" : Try "SETPIN GP28, DOUT"
PRINT "-- after PWM OFF and ADC CLOSE"
PWM 0, OFF : PWM 1, OFF : ADC CLOSE
Try "SETPIN GP0, DOUT" : Try "SETPIN GP3, DIN" : Try "SETPIN GP26, DOUT" : Try "SETPIN GP27, DIN"
PRINT "-- a PWM pin not yet started"
SETPIN GP4, PWM : Try "SETPIN GP4, DOUT"

SUB Try s$
  ON ERROR SKIP : EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
END SUB
