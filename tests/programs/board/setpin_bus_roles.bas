' SETPIN for a bus takes the pins the RP2040 gives that bus, in the order of
' its roles (rx, tx, COMn; sda, scl, I2C; rx, tx, clk, SPI); a pin in another
' place, or one that serves no role of the bus, is refused with its name.
DATA "SETPIN GP0, GP1, I2C", "SETPIN GP6, GP7, I2C2", "SETPIN GP16, GP19, GP18, SPI"
DATA "SETPIN GP12, GP15, GP14, SPI2", "SETPIN GP17, GP28, COM1", "SETPIN GP5, GP4, COM2"
DATA "SETPIN GP0, GP1, COM1", "SETPIN GP1, GP0, I2C", "SETPIN GP19, GP18, GP16, SPI", "SETPIN GP4, GP5, COM2"
DATA "SETPIN GP2, GP3, I2C", "SETPIN GP6, GP3, GP2, SPI", "SETPIN GP8, GP9, COM1", "SETPIN GP5, GP4, GP6, SPI"
DATA ""
DO
  READ s$ : IF s$ = "" THEN EXIT DO
  ON ERROR SKIP : EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
LOOP
LIST PINS
