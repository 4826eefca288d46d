' nbr 0 with a loop-back count runs a DMA until PIO DMA RX OFF or TX OFF,
' going round the array's first loop-back count items. A looping TX DMA
' sends its four items again and again to a machine that passes each word
' on to an RX DMA; a looping RX DMA keeps the last four words of a counter.
PIO ASSEMBLE 0, ".program pass"
PIO ASSEMBLE 0, ".line 0"
PIO ASSEMBLE 0, "  pull block"
PIO ASSEMBLE 0, "  mov isr, osr"
PIO ASSEMBLE 0, "  push block"
PIO ASSEMBLE 0, ".end program"
PIO ASSEMBLE 1, ".program count"
PIO ASSEMBLE 1, ".line 0"
PIO ASSEMBLE 1, "  jmp x-- next"
PIO ASSEMBLE 1, "next:"
PIO ASSEMBLE 1, "  mov isr, ~x"
PIO ASSEMBLE 1, "  push block"
PIO ASSEMBLE 1, ".end program"
DIM INTEGER four%(1), got%(4), words%(9)
four%(0) = &H0000000200000001 : four%(1) = &H0000000400000003
PIO INIT MACHINE 0, 0, 100000, , PIO(EXECCTRL 0, 0, 2)
PIO DMA RX 0, 0, 10, got%(), gotall
PIO DMA TX 0, 0, 0, four%(), , 32, 4
DO : LOOP UNTIL done
PIO DMA TX OFF
MEMORY UNPACK got%(), words%(), 10, 32
FOR i = 0 TO 9 : PRINT words%(i); : NEXT : PRINT
PIO MAKE RING BUFFER ring, 16
DIM INTEGER last%(3)
PIO INIT MACHINE 1, 0, 6000, , PIO(EXECCTRL 0, 0, 2)
PIO DMA RX 1, 0, 0, ring(), , 32, 4
PAUSE 20
PIO DMA RX OFF
MEMORY UNPACK ring(), last%(), 4, 32
' word n of the count went to item n MOD 4 of the ring
PRINT "ring items hold words"; : FOR i = 0 TO 3 : PRINT last%(i) MOD 4; : NEXT : PRINT
PRINT "the last four:"; MATH(MAX last%()) - MATH(MIN last%()) = 3; ", many written:"; MATH(MIN last%()) > 8
first = ring(0)
PAUSE 20
PRINT "stopped:"; ring(0) = first
END

SUB gotall
  done = 1
END SUB
