' A joined FIFO is 8 deep and leaves the other direction without storage:
' it reads as full and empty at once and takes no word
joinTx = PIO(SHIFTCTRL 0, 0, 0, 0, 1, 1, 1, 0)
PIO INIT MACHINE 0, 0, 1000000, , , joinTx
PIO WRITE 0, 0, 8, 1, 2, 3, 4, 5, 6, 7, 8
PRINT "TX joined: FSTAT "; HEX$(PIO(FSTAT 0)); ", TX level"; PIO(FLEVEL 0, 0, TX)
PIO EXECUTE 0, 0, &HE025       ' set x, 5
PIO EXECUTE 0, 0, &HA0C1       ' mov isr, x
PIO EXECUTE 0, 0, &H8000       ' push noblock: nowhere to go
PRINT "RX level"; PIO(FLEVEL 0, 0, RX)
joinRx = PIO(SHIFTCTRL 0, 0, 0, 0, 1, 1, 0, 1)
PIO INIT MACHINE 0, 1, 1000000, , , joinRx
PRINT "RX joined: FSTAT "; HEX$(PIO(FSTAT 0))
ON ERROR SKIP : PIO WRITE 0, 1, 1, 9 : PRINT MM.ERRMSG$
