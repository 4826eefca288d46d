' A SETPIN after END is never run: no pin is set up for the PWM channel.
PWM 0, 1000, 50
PRINT "PWM ran"
END
SETPIN GP0, PWM
