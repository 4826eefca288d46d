' Two programs share PIO 1: the second is assembled at .line NEXT, after
' the first, and its state machine starts at the line PIO(.LINE) gave.
SETPIN GP0, PIO1
PIO ASSEMBLE 1, ".program blink"
PIO ASSEMBLE 1, ".line 0"
PIO ASSEMBLE 1, "SET pindirs,1"
PIO ASSEMBLE 1, ".wrap target"
PIO ASSEMBLE 1, "SET pins,1 [&H1F]"
PIO ASSEMBLE 1, "SET pins,0 [&H1F]"
PIO ASSEMBLE 1, ".wrap"
PIO ASSEMBLE 1, ".end program list"
e0 = PIO(EXECCTRL GP0, PIO(.WRAP TARGET), PIO(.WRAP))
start2 = PIO(.LINE)
PIO ASSEMBLE 1, ".program count"
PIO ASSEMBLE 1, ".line NEXT"
PIO ASSEMBLE 1, "SET X, &H1F"
PIO ASSEMBLE 1, "loop:"
PIO ASSEMBLE 1, "MOV ISR, X"
PIO ASSEMBLE 1, "PUSH block"
PIO ASSEMBLE 1, "JMP X-- loop"
PIO ASSEMBLE 1, "done:"
PIO ASSEMBLE 1, "JMP done"
PIO ASSEMBLE 1, ".end program list"
PRINT "second from"; start2; ", next"; PIO(.LINE)
PIO INIT MACHINE 1, 0, 100000, PIO(PINCTRL 0, 1, , , , GP0), e0, , 0
PIO INIT MACHINE 1, 1, 100000, , , , start2
PIO START 1, 0 : PIO START 1, 1
PAUSE 2
DIM INTEGER n%(3)
PIO READ 1, 1, 4, n%()
PRINT n%(0); n%(1); n%(2); n%(3)
changes = 0 : last = PIN(GP0)
FOR i = 1 TO 50
  PAUSE 1
  IF PIN(GP0) <> last THEN changes = changes + 1 : last = PIN(GP0)
NEXT
PRINT "blinks"; changes > 10
