' A PIO program blinks GP0 on its own while the program samples the pin
SETPIN GP0, PIO0
PIO ASSEMBLE 0, ".program blink"
PIO ASSEMBLE 0, "loop:"
PIO ASSEMBLE 0, "  set pins, 1 [9]"
PIO ASSEMBLE 0, "  set pins, 0 [8]"
PIO ASSEMBLE 0, "  jmp loop      ; 20 cycles a period"
PIO ASSEMBLE 0, ".end program list"
PRINT "wrap"; PIO(.WRAP TARGET); PIO(.WRAP); " next"; PIO(.LINE)
PIO INIT MACHINE 0, 0, 4000, PIO(PINCTRL 0, 1, , , , GP0)
PIO START 0, 0
changes = 0 : last = PIN(GP0)
FOR i = 1 TO 200
  PAUSE 1
  IF PIN(GP0) <> last THEN changes = changes + 1 : last = PIN(GP0)
NEXT
PRINT "changes"; changes > 10
PIO STOP 0, 0
PIO EXECUTE 0, 0, &HE001 ' set pins, 1
PRINT "after execute"; PIN(GP0)
