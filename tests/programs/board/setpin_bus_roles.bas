' SETPIN for a bus takes the pins the RP2040 gives that bus, in any order,
' each pin in its own role; any other pin is refused with its name.
DATA "SETPIN GP1, GP0, I2C", "SETPIN GP7, GP6, I2C2", "SETPIN GP19, GP18, GP16, SPI"
DATA "SETPIN GP14, GP15, GP12, SPI2", "SETPIN GP17, GP28, COM1", "SETPIN GP4, GP5, COM2"
DATA "SETPIN GP2, GP3, I2C", "SETPIN GP6, GP3, GP2, SPI", "SETPIN GP8, GP9, COM1", "SETPIN GP5, GP4, GP6, SPI"
DATA ""
DO
  READ s$ : IF s$ = "" THEN EXIT DO
  ON ERROR SKIP : EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
LOOP
LIST PINS
