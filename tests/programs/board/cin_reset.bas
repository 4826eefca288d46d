' A CIN pin counts on until PIN(pin) = 0 starts it again from zero; any
' other value is refused, and a FIN pin is no output.
SETPIN GP7, CIN
PAUSE 500
PRINT PIN(GP7) > 0
PIN(GP7) = 0
PRINT PIN(GP7)
PAUSE 1000
c = PIN(GP7)
PRINT c >= 995 AND c <= 1000
ON ERROR SKIP : PIN(GP7) = 5
PRINT MM.ERRMSG$
PRINT PIN(GP7) >= 995
SETPIN GP6, FIN
ON ERROR SKIP : PIN(GP6) = 0
PRINT MM.ERRMSG$
