' MOV STATUS on an RP2350: STATUS_SEL in bits 5-6 (TX level, RX level or an
' IRQ flag of this block or a neighbour) and STATUS_N in bits 0-4
PIO PROGRAM LINE 1, 0, &HA025  ' mov x, status
PIO PROGRAM LINE 1, 1, &HA0C1  ' mov isr, x
PIO PROGRAM LINE 1, 2, &H8020  ' push block
PIO PROGRAM LINE 1, 3, &H0003  ' jmp 3
PIO EXECUTE 0, 0, &HC003       ' irq set 3 in PIO 0
DATA "TX level < 16", &H1F010, "RX level < 1", &H1F021, "IRQ 3", &H1F043, "IRQ 4", &H1F044
DATA "IRQ 3 of PIO 0", &H1F04B, "IRQ 3 of PIO 2", &H1F053
FOR k = 1 TO 6
  READ what$, exec
  PIO INIT MACHINE 1, 0, 1000000, , exec
  PIO EXECUTE 1, 0, &HC003     ' irq set 3 in this block
  PIO START 1, 0
  PAUSE 1
  PIO READ 1, 0, 1, v
  PIO STOP 1, 0
  PIO EXECUTE 1, 0, &HC043     ' irq clear 3
  PRINT what$; ": "; HEX$(v)
NEXT
