' The RP2350's PIO additions are refused on an RP2040 board: the random
' access RX FIFO (fjoin_rx_get, fjoin_rx_put, PIO(READFIFO), MOV RXFIFO[ ]),
' PIO(DMA RX POINTER) and MM.INFO(PIO RX DMA) and (PIO TX DMA).
DO
  READ c$
  IF c$ = "" THEN EXIT DO
  ON ERROR SKIP
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
LOOP
DATA "x = PIO(SHIFTCTRL 0, 0, 0, 0, 0, 0, 0, 0, 0, 1)", "x = PIO(SHIFTCTRL 0, 0, 0, 0, 0, 0, 0, 0, 1)"
DATA "x = PIO(SHIFTCTRL 0, 0, 0, 0, 0, 0, 1, 0, 0, 0)", "x = PIO(READFIFO 0, 0, 0)", "x = PIO(DMA RX POINTER)"
DATA "x = MM.INFO(PIO RX DMA)", "x = MM.INFO(PIO TX DMA)"
DATA ""
FOR k = 1 TO 4
  READ l$
  ON ERROR SKIP
  PIO ASSEMBLE 0, l$
  PRINT l$; " -> "; MM.ERRMSG$
NEXT
DATA ".program p", "mov rxfifo[y], isr", "mov osr, rxfifo[1]", ".end program"
