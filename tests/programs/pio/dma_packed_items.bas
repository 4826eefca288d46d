' PIO DMA TX feeds a machine that inverts each word it pulls, PIO DMA RX
' takes what it pushes: items of 8, 16 and 32 bits lie packed in the arrays'
' elements (MEMORY PACK and UNPACK), first in the lowest bits. A narrower
' item reaches the TX FIFO repeated across the word, and the RX DMA keeps
' its low bits of each word. Each DMA calls its routine when it is done.
PIO ASSEMBLE 0, ".program invert"
PIO ASSEMBLE 0, ".line 0"
PIO ASSEMBLE 0, "  pull block"
PIO ASSEMBLE 0, "  mov isr, ~osr"
PIO ASSEMBLE 0, "  push block"
PIO ASSEMBLE 0, ".end program"
DIM INTEGER items%(5) = (1, 2, &H1234, &HFFFF, 0, &H89ABCDEF), tx%(2), rx%(2), back%(5)
FOR size = 8 TO 32 STEP 8
  IF size = 24 THEN CONTINUE FOR
  MATH SET 0, tx%() : MATH SET 0, rx%()
  MEMORY PACK items%(), tx%(), 6, size
  PIO INIT MACHINE 0, 0, 1000000, , PIO(EXECCTRL 0, 0, 2)
  sent = 0 : received = 0
  PIO DMA RX 0, 0, 6, rx%(), gotall, size
  PIO DMA TX 0, 0, 6, tx%(), sentall, size
  DO : LOOP UNTIL received
  PRINT size; " bits:"; sent; received; "  tx%(0) = "; HEX$(tx%(0)); ", rx%(0) = "; HEX$(rx%(0))
  MEMORY UNPACK rx%(), back%(), 6, size
  FOR i = 0 TO 5 : PRINT " "; HEX$(back%(i)); : NEXT : PRINT
NEXT
END

SUB sentall
  sent = 1
  PRINT "sent";
END SUB

SUB gotall
  received = 1
  PRINT " received"
END SUB
