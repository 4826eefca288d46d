' At most 10 pins interrupt at once, as on the boards: an 11th is refused;
' a pin already interrupting may change, and one set free makes room.
SETPIN GP0, INTH, tick
SETPIN GP1, INTH, tick
SETPIN GP2, INTL, tick
SETPIN GP3, INTB, tick
SETPIN GP4, INTH, tick
SETPIN GP5, INTH, tick
SETPIN GP6, INTH, tick
SETPIN GP7, INTH, tick
SETPIN GP8, INTH, tick
SETPIN GP9, INTH, tick
SETPIN GP9, INTL, tick
PRINT "ten pins"
ON ERROR SKIP
SETPIN GP10, INTB, tick
PRINT MM.ERRMSG$
SETPIN GP0, DIN
SETPIN GP10, INTB, tick
PRINT "GP10 takes GP0's place"
SETPIN GP11, INTL, tick
END
SUB tick
END SUB
