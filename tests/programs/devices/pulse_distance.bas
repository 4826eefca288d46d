' A parking sensor: the HC-SR04 distance and a pulse width, both set in the
' Pulse / Distance window (100 cm and 1500 us until the user moves them).
SETPIN GP2, DIN
PRINT "pulse"; PULSIN(GP2, 1)
PRINT "short time-out"; PULSIN(GP2, 1, 1000)
PRINT "second time-out counts"; PULSIN(GP2, 0, 10, 2000)
d = DISTANCE(GP3, GP4)
IF d < 150 THEN PRINT "close:"; d; " cm" ELSE PRINT "far"
PRINT "one pin"; DISTANCE(GP5)
SETPIN GP6, DOUT
PRINT PULSIN(GP6, 1)
