' A PIO program in the documentation's forms takes bytes from its FIFO and
' sets eight pins from them; the numbers are written &B and &H.
FOR p = 0 TO 7 : SETPIN MM.INFO(PINNO "GP" + STR$(p)), PIO0 : NEXT
PIO ASSEMBLE 0, ".program out8"
PIO ASSEMBLE 0, ".line 4"
PIO ASSEMBLE 0, "SET pindirs, &B11111"
PIO ASSEMBLE 0, "loop:"
PIO ASSEMBLE 0, "PULL block"
PIO ASSEMBLE 0, "OUT pins, 8 [&H1F]"
PIO ASSEMBLE 0, "JMP loop"
PIO ASSEMBLE 0, ".end program list"
PIO INIT MACHINE 0, 0, 100000, PIO(PINCTRL 0, 5, 8, , , GP0, GP0), , , 4
PIO START 0, 0
FOR k = 0 TO 2
  READ b
  PIO WRITE 0, 0, 1, b
  PAUSE 2
  v = 0
  FOR p = 7 TO 0 STEP -1 : v = v * 2 + PIN(MM.INFO(PINNO "GP" + STR$(p))) : NEXT
  PRINT HEX$(b, 2); " -> "; HEX$(v, 2)
NEXT
DATA &H5A, &HFF, &B00000110
