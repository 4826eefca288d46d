' PIO EXECUTE forces one instruction: the PC stays where it is, and an
' instruction that stalls waits, latched, until it can complete
PIO PROGRAM LINE 0, 0, &HA0C1  ' mov isr, x
PIO PROGRAM LINE 0, 1, &H8020  ' push block
PIO PROGRAM LINE 0, 2, &H0002  ' jmp 2
PIO INIT MACHINE 0, 0, 1000000
PIO EXECUTE 0, 0, &HFF29       ' set x, 9 [31] before START
PIO START 0, 0
PAUSE 1
PIO READ 0, 0, 1, v
PRINT "the first line saw x ="; v
' a forced pull on an empty FIFO completes once a word arrives
PIO PROGRAM LINE 1, 0, &HA0C7  ' mov isr, osr
PIO PROGRAM LINE 1, 1, &H8020  ' push block
PIO PROGRAM LINE 1, 2, &H0002  ' jmp 2
PIO INIT MACHINE 1, 0, 1000000
PIO EXECUTE 1, 0, &H80A0       ' pull block
PIO WRITE 1, 0, 1, 1234
PRINT "latched, TX level"; PIO(FLEVEL 1, 0, TX)
PIO START 1, 0
PAUSE 1
PIO READ 1, 0, 1, w
PRINT "the pull took"; w; ", TX level"; PIO(FLEVEL 1, 0, TX)
' a forced jump moves the PC
PIO INIT MACHINE 0, 1, 1000000
PIO EXECUTE 0, 1, &HE02C       ' set x, 12
PIO EXECUTE 0, 1, &H0000       ' jmp 0
PIO START 0, 1
PAUSE 1
PIO READ 0, 1, 1, v
PRINT "after jmp 0:"; v
