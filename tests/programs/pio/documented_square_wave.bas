' The boards' documentation's first PIO program: a square wave on GP0,
' assembled from line 0 with .line, SET pindirs and a label.
SETPIN GP0, PIO1
p = PIO(PINCTRL 0, 1, , , , GP0, )
f = 10000
PIO ASSEMBLE 1, ".program test"
PIO ASSEMBLE 1, ".line 0"
PIO ASSEMBLE 1, "SET pindirs,1"
PIO ASSEMBLE 1, "label:"
PIO ASSEMBLE 1, "SET pins,1"
PIO ASSEMBLE 1, "SET pins,0"
PIO ASSEMBLE 1, "JMP label"
PIO ASSEMBLE 1, ".end program list"
PIO INIT MACHINE 1, 0, f, p
PIO START 1, 0
changes = 0 : last = PIN(GP0)
FOR i = 1 TO 100
  PAUSE 1
  IF PIN(GP0) <> last THEN changes = changes + 1 : last = PIN(GP0)
NEXT
PRINT "changes"; changes > 20
PRINT "wrap"; PIO(.WRAP TARGET); PIO(.WRAP); " next"; PIO(.LINE)
