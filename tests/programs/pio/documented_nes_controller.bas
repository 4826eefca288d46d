' The documentation's NES controller reader: under .side_set 2 the clock
' (GP0) and latch (GP1) are side-set pins, and SET pindirs,&b11 with no
' side part drives side 0. The data line, GP2, is held by the program here.
SETPIN GP0, PIO0 : SETPIN GP1, PIO0 : SETPIN GP2, DOUT
PIO ASSEMBLE 0, ".program NES"
PIO ASSEMBLE 0, ".side_set 2"
PIO ASSEMBLE 0, ".line 0"
PIO ASSEMBLE 0, "SET pindirs,&b11"
PIO ASSEMBLE 0, "loop:"
PIO ASSEMBLE 0, "PULL block side 0"
PIO ASSEMBLE 0, "SET X,7 side 2 [7]"
PIO ASSEMBLE 0, "bit:"
PIO ASSEMBLE 0, "IN pins,1 side 0 [3]"
PIO ASSEMBLE 0, "JMP X-- bit side 1 [3]"
PIO ASSEMBLE 0, "PUSH block side 0"
PIO ASSEMBLE 0, "JMP loop side 0"
PIO ASSEMBLE 0, ".end program list"
PIO INIT MACHINE 0, 0, 1000000, PIO(PINCTRL 2, 2, , GP2, GP0, GP0)
PIO START 0, 0
FOR k = 1 TO 2
  READ level
  PIN(GP2) = level
  PIO WRITE 0, 0, 1, 0
  PAUSE 1
  PIO READ 0, 0, 1, v%
  PRINT "data"; level; ": "; HEX$(v%, 8); "  clock"; PIN(GP0); "  latch"; PIN(GP1)
NEXT
DATA 1, 0
