' KEYPAD takes its pins (GP numbers or header pins) and makes its variable; a
' new KEYPAD closes the old one and gives its pins back; a pin in use stops
' it, and the pins it took before that one stay taken.
SETPIN GP20, DIN
KEYPAD k, 0, GP1, GP2, GP3, GP4, GP5, GP6, GP7
PRINT "k ="; k
KEYPAD key%, Pressed, 10, 11, 12, 14, 15, 16, 17, 19
PRINT "key% ="; key%
PRINT KEYDOWN(0); KEYDOWN(8)
KEYPAD CLOSE
KEYPAD k, 0, GP19, GP20, GP21, GP22, GP26, GP27, GP28
END
SUB Pressed
END SUB
