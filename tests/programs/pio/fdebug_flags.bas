' PIO(FDEBUG pio) keeps the RP2040's sticky flags, one bit per machine:
' RXUNDER (bits 8-11) when the program reads an empty RX FIFO, TXOVER (bits
' 16-19) when its write finds the TX FIFO full, TXSTALL (bits 24-27) when a
' machine stalls on an empty TX FIFO, RXSTALL (bits 0-3) on a full RX FIFO.
' Setting a machine up again clears its flags.
PIO INIT MACHINE 0, 1, 100000
PRINT "at first: "; HEX$(PIO(FDEBUG 0))
PIO READ 0, 1, 1, x
PRINT "empty read: "; HEX$(PIO(FDEBUG 0))
PIO WRITE 0, 1, 4, 1, 2, 3, 4
ON ERROR SKIP : PIO WRITE 0, 1, 1, 5
PRINT "full write: "; HEX$(PIO(FDEBUG 0))
PIO INIT MACHINE 0, 1, 100000
PRINT "machine 1 set up again: "; HEX$(PIO(FDEBUG 0))
PIO PROGRAM LINE 0, 0, &H80A0  ' pull block
PIO PROGRAM LINE 0, 1, &H8020  ' push block
PIO INIT MACHINE 0, 2, 100000, , 0
PIO INIT MACHINE 0, 3, 100000, , &H1080, , 1
PIO START 0, 2 : PIO START 0, 3
PAUSE 2
PRINT "stalls: "; HEX$(PIO(FDEBUG 0)); ", RX level of machine 3:"; PIO(FLEVEL 0, 3, RX)
PIO READ 0, 3, 1, x
PRINT "still: "; HEX$(PIO(FDEBUG 0))
PRINT "PIO 1: "; HEX$(PIO(FDEBUG 1))
