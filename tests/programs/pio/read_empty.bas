' PIO READ does not wait: an empty RX FIFO gives 0 at once and the program
' goes on; the words the machine pushes are there once it has run
PIO PROGRAM LINE 0, 0, &HFF29  ' set x, 9 [31]
PIO PROGRAM LINE 0, 1, &HA0C1  ' mov isr, x
PIO PROGRAM LINE 0, 2, &H8020  ' push block
PIO PROGRAM LINE 0, 3, &H0003  ' jmp 3
v = 55
PIO READ 0, 0, 1, v
PRINT "stopped, empty:"; v; " error '"; MM.ERRMSG$; "'"
PIO INIT MACHINE 0, 0, 3051.7578125
PIO START 0, 0
v = 55
PIO READ 0, 0, 1, v
PRINT "just started:"; v
PAUSE 50
DIM INTEGER a%(2) = (7, 7, 7)
PIO READ 0, 0, 3, a%()
PRINT "after 50 ms:"; a%(0); a%(1); a%(2); ", RX level"; PIO(FLEVEL 0, 0, RX)
FOR i = 1 TO 1000 : PIO READ 0, 0, 1, v : NEXT
PRINT "1000 empty reads:"; v
