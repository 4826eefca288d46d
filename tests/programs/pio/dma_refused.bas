' PIO DMA checks its sizes before anything moves: the array must hold nbr
' items (or the loop-back count's) packed into its elements, the transfer
' size is 8, 16 or 32, nbr 0 needs a loop-back count, and that count is a
' power of 2 the DMA's ring can make. A refused DMA starts no machine (the
' Activity list).
DIM INTEGER a%(2)
DIM f(9)
FOR sm = 0 TO 3 : PIO INIT MACHINE 0, sm, 5000 : NEXT
DO
  READ c$
  IF c$ = "" THEN EXIT DO
  ON ERROR SKIP
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
LOOP
DATA "PIO DMA RX 0, 0, 6, a%()", "PIO DMA RX OFF", "PIO DMA RX 0, 0, 7, a%()"
DATA "PIO DMA RX 0, 0, 24, a%(), 0, 8", "PIO DMA RX OFF", "PIO DMA RX 0, 0, 25, a%(), 0, 8"
DATA "PIO DMA TX 0, 1, 13, a%(), , 16", "PIO DMA TX 0, 1, 4, f()", "PIO DMA RX 0, 1, 4, a%(), 0, 24"
DATA "PIO DMA RX 0, 1, -1, a%()", "PIO DMA RX 0, 1, 0, a%()", "PIO DMA RX 0, 1, 0, a%(), 0, 32, 3"
DATA "PIO DMA RX 0, 1, 0, a%(), 0, 32, 16384", "PIO DMA RX 0, 1, 0, a%(), 0, 32, 8"
DATA "PIO DMA RX 0, 1, 4, a%(), nosuch", "PIO DMA RX 0, 2, 4, a%(), 0, 8, 16", "PIO DMA RX 0, 3, 4, a%()"
DATA "PIO DMA RX OFF", "PIO DMA SIDEWAYS 0, 0, 4, a%()", "PIO DMA RX 2, 0, 4, a%()"
DATA ""
