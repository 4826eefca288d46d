' An IN that would autopush into a full RX FIFO stalls before it shifts
PIO PROGRAM LINE 1, 0, &H4020  ' in x, 32
PIO PROGRAM LINE 1, 1, &H0040  ' jmp x-- 0
PIO INIT MACHINE 1, 0, 1000000, , , PIO(SHIFTCTRL 0, 0, 1)
PIO EXECUTE 1, 0, &HE029       ' set x, 9
PIO START 1, 0
PAUSE 2
PIO STOP 1, 0
DIM INTEGER a%(3)
PIO READ 1, 0, 4, a%()
PIO EXECUTE 1, 0, &HA0C1       ' mov isr, x
PIO EXECUTE 1, 0, &H8020       ' push block
PIO READ 1, 0, 1, x
PRINT a%(0); a%(1); a%(2); a%(3); ", stalled with x ="; x
' OUT EXEC whose instruction stalls: the instruction waits, the OUT is not
' run again
PIO PROGRAM LINE 0, 0, &H80A0  ' pull block
PIO PROGRAM LINE 0, 1, &H60F0  ' out exec, 16
PIO PROGRAM LINE 0, 2, &H6030  ' out x, 16
PIO PROGRAM LINE 0, 3, &HA0C1  ' mov isr, x
PIO PROGRAM LINE 0, 4, &H8020  ' push block
PIO PROGRAM LINE 0, 5, &H0005  ' jmp 5
PIO INIT MACHINE 0, 0, 1000000
PIO WRITE 0, 0, 1, &HE02F80A0  ' pull block to execute, set x, 15 above it
PIO START 0, 0
PAUSE 2
PIO WRITE 0, 0, 1, 77
PAUSE 1
PIO READ 0, 0, 1, v
PRINT "out exec then"; v
