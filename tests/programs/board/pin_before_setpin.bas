' PIN( ) = before SETPIN sets the level the pin drives once SETPIN makes it
' an output (the boards' documentation, PIN( ) =).
PIN(GP2) = 1 : SETPIN GP2, DOUT : PRINT PIN(GP2)
' A SETPIN the pre-run scan cannot see: the pin is not configured before it.
PIN(GP3) = 1
PRINT MM.INFO(PIN GP3)
EXECUTE "SETPIN GP3, DOUT"
PRINT PIN(GP3)
SETPIN GP4, DIN
ON ERROR SKIP : PIN(GP4) = 1
PRINT MM.ERRMSG$
