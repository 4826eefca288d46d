' SETPIN for a bus takes the pins the RP2040 gives that bus, in any order,
' each in the role the chip gives it; a pin that serves no role of the bus,
' a role given twice or a pin given twice is refused with the pin's name.
DATA "SETPIN GP0, GP1, I2C", "SETPIN GP6, GP7, I2C2", "SETPIN GP16, GP19, GP18, SPI"
DATA "SETPIN GP12, GP15, GP14, SPI2", "SETPIN GP17, GP28, COM1", "SETPIN GP5, GP4, COM2"
DATA "SETPIN GP0, GP1, COM1", "SETPIN GP1, GP0, I2C", "SETPIN GP19, GP18, GP16, SPI", "SETPIN GP4, GP5, COM2"
DATA "SETPIN GP2, GP3, I2C", "SETPIN GP6, GP3, GP2, SPI", "SETPIN GP8, GP9, COM1", "SETPIN GP5, GP4, GP6, SPI"
DATA "SETPIN GP1, GP13, COM1", "SETPIN GP8, GP12, GP14, SPI2", "SETPIN GP0, GP0, I2C"
DATA ""
DO
  READ s$ : IF s$ = "" THEN EXIT DO
  ON ERROR SKIP : EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
LOOP
LIST PINS
