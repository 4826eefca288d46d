' The device statements that name an interrupt routine take it with empty
' brackets after it too, as a call without arguments.
KEYPAD kv, kp.int(), GP10, GP11, GP12, GP13, GP14, GP15, GP16
ADC OPEN 1000, 1, adc.int()
SETPIN GP5, IR
IR dev, key, ir.int()
SETPIN GP8, GP9, I2C
I2C SLAVE OPEN &H20, s.send(), s.recv()
SPRITE INTERRUPT sp.int()
GUI INTERRUPT g.down(), g.up()
WII OPEN, w.int()
PRINT "all set"
SUB kp.int : END SUB
SUB adc.int : END SUB
SUB ir.int : END SUB
SUB s.send : END SUB
SUB s.recv : END SUB
SUB sp.int : END SUB
SUB g.down : END SUB
SUB g.up : END SUB
SUB w.int : END SUB
