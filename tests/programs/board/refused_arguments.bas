' Each refused statement shows its message and leaves the board as it was:
' the clock and start line of the PIO machine, a running pulse and the LCD.
keep$ = "keep" : x$ = "x" : hi$ = "hi" : ok$ = "ok" : nan = 1E400 - 1E400
SETPIN GP2, DOUT
SETPIN GP16, GP19, GP18, SPI : SETPIN GP12, GP13, I2C
DO
  READ c$
  IF c$ = "" THEN EXIT DO
  ON ERROR SKIP
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
LOOP
PAUSE 300
PRINT "GP2 after its pulse:"; PIN(GP2)
PIO START 0, 0
DATA "PIO INIT MACHINE 0, 0, 10000, , , , 5", "PIO INIT MACHINE 0, 0, 0", "PIO INIT MACHINE 0, 0, -1"
DATA "PIO INIT MACHINE 0, 0, nan", "PIO INIT MACHINE 0, 0, 1E400", "PIO INIT MACHINE 0, 0, 20000, , , , 7 x"
DATA "PIO CONFIGURE 0, 1, -5"
DATA "SPI OPEN 999, 0, 8", "SPI2 OPEN 62500001, 0, 8", "SPI OPEN 1000000, 0, 8"
DATA "I2C OPEN 9, 100", "I2C2 OPEN 1001", "I2C OPEN 400, 100"
DATA "PULSE GP2, -1", "PULSE GP2, nan", "PULSE GP2, 100", "SETPIN GP2, ARAW", "SETPIN GP2, DIN, UP"
DATA "DEVICE SERIALOUT GP1, 0, x$", "DEVICE SERIALTX GP1, -9600, x$", "DEVICE SERIALOUT GP1 9600"
DATA "DEVICE SERIALOUT GP1, 9600, hi$"
DATA "LCD INIT GP4, GP5, GP6, GP7, GP8, GP9", "LCD 1, 1, keep$", "LCD 1, 256, x$", "LCD 1, -1, x$"
DATA "LCD CMD 1, 256", "LCD DATA 65, -1", "LCD 2, 0, ok$"
DATA ""
