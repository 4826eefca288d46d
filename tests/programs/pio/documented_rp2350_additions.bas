' The documentation's RP2350 PIO additions. An RX FIFO joined for random
' access (PIO(SHIFTCTRL)'s tenth parameter, fjoin_rx_put) gives four
' registers the machine writes with MOV RXFIFO[ ], ISR, by number or by Y,
' and the program reads at any time with PIO(READFIFO). A looping DMA runs
' until PIO DMA RX OFF: MM.INFO(PIO RX DMA) says whether it runs and
' PIO(DMA RX POINTER) where it writes next, so that the ring can be read
' from its oldest word.
PIO ASSEMBLE 1, ".program registers"
PIO ASSEMBLE 1, ".line 0"
PIO ASSEMBLE 1, "  mov x, ~null"
PIO ASSEMBLE 1, ".wrap target"
PIO ASSEMBLE 1, "  pull block"
PIO ASSEMBLE 1, "  mov isr, osr"
PIO ASSEMBLE 1, "  mov rxfifo[0], isr"
PIO ASSEMBLE 1, "  mov isr, ~osr"
PIO ASSEMBLE 1, "  mov rxfifo[1], isr"
PIO ASSEMBLE 1, "  mov isr, ::osr"
PIO ASSEMBLE 1, "  set y, 2"
PIO ASSEMBLE 1, "  mov rxfifo[y], isr"
PIO ASSEMBLE 1, "  jmp x-- counted"
PIO ASSEMBLE 1, "counted:"
PIO ASSEMBLE 1, "  mov isr, ~x"
PIO ASSEMBLE 1, "  mov rxfifo[3], isr"
PIO ASSEMBLE 1, ".wrap"
PIO ASSEMBLE 1, ".end program list"
put = PIO(SHIFTCTRL 0, 0, 0, 0, 0, 0, 0, 0, 0, 1)
PRINT "shiftctrl "; HEX$(put); ", with fjoin_rx_get too "; HEX$(PIO(SHIFTCTRL 0, 0, 0, 0, 0, 0, 0, 0, 1, 1))
PIO INIT MACHINE 1, 0, 1000000, , PIO(EXECCTRL 0, PIO(.WRAP TARGET), PIO(.WRAP)), put, 0
PIO START 1, 0
FOR k = 1 TO 3
  READ word
  PIO WRITE 1, 0, 1, word
  PAUSE 1
  FOR r = 0 TO 3 : PRINT " "; HEX$(PIO(READFIFO 1, 0, r), 8); : NEXT : PRINT
NEXT
DATA &H12345678, &HF0, 1
PRINT "FIFO levels"; PIO(FLEVEL 1, 0, RX); PIO(FLEVEL 1, 0, TX)
ON ERROR SKIP : PRINT PIO(READFIFO 1, 1, 0) : PRINT MM.ERRMSG$
ON ERROR SKIP : PRINT PIO(READFIFO 1, 0, 4) : PRINT MM.ERRMSG$

PIO ASSEMBLE 2, ".program count"
PIO ASSEMBLE 2, ".line 0"
PIO ASSEMBLE 2, "  jmp x-- next"
PIO ASSEMBLE 2, "next:"
PIO ASSEMBLE 2, "  mov isr, ~x"
PIO ASSEMBLE 2, "  push block"
PIO ASSEMBLE 2, ".end program"
PIO MAKE RING BUFFER ring, 32
DIM INTEGER w%(7)
PIO INIT MACHINE 2, 0, 6000, , PIO(EXECCTRL 0, 0, 2)
PRINT "RX DMA before"; MM.INFO(PIO RX DMA); ", pointer"; PIO(DMA RX POINTER)
PIO DMA RX 2, 0, 0, ring(), , 32, 8
PAUSE 20
PRINT "running"; MM.INFO(PIO RX DMA);
PIO DMA RX OFF
PRINT ", after OFF"; MM.INFO(PIO RX DMA)
nxt = (PIO(DMA RX POINTER) - PEEK(VARADDR ring())) / 4
PRINT "the pointer is in the ring:"; nxt >= 0 AND nxt < 8
MEMORY UNPACK ring(), w%(), 8, 32
PRINT "from the oldest word:";
FOR i = 0 TO 7 : PRINT w%((nxt + i) MOD 8) - w%(nxt); : NEXT : PRINT
PIO INIT MACHINE 2, 1, 6000, , PIO(EXECCTRL 0, 0, 2)
PIO DMA TX 2, 1, 8, w%()
PRINT "TX DMA with a full FIFO"; MM.INFO(PIO TX DMA);
PIO DMA TX OFF
PRINT ", after OFF"; MM.INFO(PIO TX DMA)
