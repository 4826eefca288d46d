' Interrupt routines named with empty brackets after them, as in a call
' without arguments: every statement that names one takes that form.
SETPIN GP2, INTH, pin.up()
ON KEY 3, my.break()
ON PS2 ctrl.on_ps2()
PLAY TONE 440, 440, 30, tone.done ()
SETPIN GP1, GP0, COM1
OPEN "COM1: 9600, 256, com.in(), 1" AS #1
SETTICK 40, ctrl.on_tick(), 2
DO : LOOP UNTIL ticks >= 2 AND tones = 1
SETTICK 0, 0, 2
ON KEY my.key()
DO : LOOP UNTIL k$ <> ""
PRINT "ticks"; ticks; "  tone"; tones; "  key "; k$
ON ERROR SKIP
SETTICK 40, nowhere()
PRINT MM.ERRMSG$
ON ERROR SKIP
SETTICK 40, ctrl.on_tick(1)
PRINT MM.ERRMSG$
END

SUB ctrl.on_tick
  ticks = ticks + 1
END SUB
SUB tone.done
  tones = tones + 1
END SUB
SUB my.key
  k$ = INKEY$
END SUB
SUB my.break
END SUB
SUB ctrl.on_ps2
END SUB
SUB pin.up
END SUB
SUB com.in
END SUB
