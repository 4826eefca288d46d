' OUT PINS writes all OUT_COUNT pins: the shifted bits with zeros above them
SETPIN GP0, PIO0 : SETPIN GP1, PIO0 : SETPIN GP2, PIO0 : SETPIN GP3, PIO0
SETPIN GP4, PIO0 : SETPIN GP5, PIO0 : SETPIN GP6, PIO0 : SETPIN GP7, PIO0
PIO INIT MACHINE 0, 0, 1000000, PIO(PINCTRL 0, 0, 8, , , , GP0)
PIO EXECUTE 0, 0, &HA00B       ' mov pins, ~null: all eight high
GOSUB show
PIO WRITE 0, 0, 1, &H5
PIO EXECUTE 0, 0, &H80A0       ' pull block
PIO EXECUTE 0, 0, &H6004       ' out pins, 4
GOSUB show
PIO EXECUTE 0, 0, &H6002       ' out pins, 2 of what is left (0)
GOSUB show
END
show:
  PRINT PIN(GP0); PIN(GP1); PIN(GP2); PIN(GP3); PIN(GP4); PIN(GP5); PIN(GP6); PIN(GP7)
  RETURN
