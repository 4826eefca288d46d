' PULSE as the boards' documentation has it: a pulse shorter than 3 ms is
' over when the statement returns and takes its time; a longer one runs in
' the background and PULSE pin, 0 ends it; the pulse is the opposite of the
' pin's level, also after PIN( ) = set it; at most 5 background pulses.
SETPIN GP2, DOUT
t = TIMER : PULSE GP2, 2 : PRINT PIN(GP2); TIMER - t
PIN(GP2) = 1
PULSE GP2, 1 : PRINT PIN(GP2)
PULSE GP2, 50 : PRINT PIN(GP2)
PAUSE 20 : PRINT PIN(GP2)
PULSE GP2, 0 : PRINT PIN(GP2)
SETPIN GP3, DOUT : SETPIN GP4, DOUT : SETPIN GP5, DOUT : SETPIN GP6, DOUT : SETPIN GP7, DOUT
PULSE GP2, 50 : PULSE GP3, 50 : PULSE GP4, 50 : PULSE GP5, 50 : PULSE GP6, 50
ON ERROR SKIP : PULSE GP7, 50
PRINT MM.ERRMSG$
PAUSE 60
PULSE GP7, 50 : PRINT PIN(GP7)
