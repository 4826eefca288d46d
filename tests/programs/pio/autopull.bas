' With autopull on, PULL with a full OSR is a barrier that does nothing, and
' the OUT that empties the OSR refills it from the TX FIFO on the same cycle
PIO PROGRAM LINE 0, 0, &H80A0  ' pull block
PIO PROGRAM LINE 0, 1, &H80A0  ' pull block
PIO PROGRAM LINE 0, 2, &H6020  ' out x, 32
PIO PROGRAM LINE 0, 3, &HA0C1  ' mov isr, x
PIO PROGRAM LINE 0, 4, &H8020  ' push block
pull32 = PIO(SHIFTCTRL 0, 0, 0, 1, 1, 1)
PIO INIT MACHINE 0, 0, 1000000, , PIO(EXECCTRL GP0, 0, 4), pull32
PIO WRITE 0, 0, 2, 11, 22
PIO START 0, 0
PAUSE 1
DIM INTEGER a%(1)
PIO READ 0, 0, 2, a%()
PRINT "words"; a%(0); a%(1)
' jmp !osre after the emptying OUT, and the TX level, read as on the chip
PIO PROGRAM LINE 1, 0, &H6020  ' out x, 32
PIO PROGRAM LINE 1, 1, &H00E4  ' jmp !osre 4
PIO PROGRAM LINE 1, 2, &HE040  ' set y, 0
PIO PROGRAM LINE 1, 3, &H0005  ' jmp 5
PIO PROGRAM LINE 1, 4, &HE041  ' set y, 1
PIO PROGRAM LINE 1, 5, &HA0C2  ' mov isr, y
PIO PROGRAM LINE 1, 6, &H8020  ' push block
PIO PROGRAM LINE 1, 7, &H0007  ' jmp 7
PIO INIT MACHINE 1, 0, 1000000, , , pull32
PIO WRITE 1, 0, 2, 5, 6
PIO START 1, 0
PAUSE 1
PIO READ 1, 0, 1, y
PRINT "osr refilled"; y; ", TX level"; PIO(FLEVEL 1, 0, TX)
