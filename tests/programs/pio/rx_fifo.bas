' A state machine pushes a count down to the RX FIFO; the program reads it
SETPIN GP1, PIO0
PIO ASSEMBLE 0, ".program countdown"
PIO ASSEMBLE 0, "  set x, 5"
PIO ASSEMBLE 0, "loop: in x, 32"
PIO ASSEMBLE 0, "  push block"
PIO ASSEMBLE 0, "  jmp x-- loop"
PIO ASSEMBLE 0, "stop: jmp stop"
PIO ASSEMBLE 0, ".end program"
PIO INIT MACHINE 0, 1, 1000000
PRINT HEX$(PIO(FSTAT 0)), HEX$(PIO(FLEVEL 0))
PIO START 0, 1
' the 4-deep FIFO fills and the machine stalls until the program reads
DIM INTEGER a%(5), b%(1)
PAUSE 1
PIO READ 0, 1, 4, a%()
PAUSE 1
PIO READ 0, 1, 2, b%()
a%(4) = b%(0) : a%(5) = b%(1)
FOR i = 0 TO 5 : PRINT a%(i); : NEXT : PRINT
PRINT "levels"; PIO(FLEVEL 0, 1, RX); PIO(FLEVEL 0, 1, TX)
' words out to the pins: autopull 4 bits at a time, shifted right
shift = PIO(SHIFTCTRL 0, 4, 0, 1, 1, 1)
PIO PROGRAM LINE 1, 0, &H6004  ' out pins, 4
PIO INIT MACHINE 1, 2, 4000, PIO(PINCTRL 0, 0, 4, , , , GP4), , shift
SETPIN GP4, PIO1 : SETPIN GP5, PIO1 : SETPIN 9, PIO1 : SETPIN GP7, PIO1 ' header pin 9 is GP6
PIO WRITE 1, 2, 1, &HA5
PIO START 1, 2
PAUSE 20
PRINT PIN(GP4); PIN(GP5); PIN(GP6); PIN(GP7)
PIO WRITE 0, 0, 3, 1, 2, 3
PRINT "tx"; PIO(FLEVEL 0, 0, 0)
PIO WRITE 0, 0, 2, 4, 5
