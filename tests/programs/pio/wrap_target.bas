' .wrap_target is taken as .wrap target: the setup before it runs once;
' a directive the assembler does not know is refused at its line
PIO ASSEMBLE 0, ".program toggle"
PIO ASSEMBLE 0, "  set x, 7        ; setup, once"
PIO ASSEMBLE 0, ".wrap_target"
PIO ASSEMBLE 0, "  mov isr, x"
PIO ASSEMBLE 0, "  push block"
PIO ASSEMBLE 0, "  mov x, ~x"
PIO ASSEMBLE 0, ".wrap"
PIO ASSEMBLE 0, ".end program"
PRINT "wrap"; PIO(.WRAP TARGET); PIO(.WRAP)
PIO INIT MACHINE 0, 0, 1000000, , PIO(EXECCTRL GP0, PIO(.WRAP TARGET), PIO(.WRAP))
PIO START 0, 0
PAUSE 1
DIM INTEGER a%(2)
PIO READ 0, 0, 3, a%()
PRINT HEX$(a%(0)), HEX$(a%(1)), HEX$(a%(2))
ON ERROR SKIP : PIO ASSEMBLE 0, ".define public T 3" : PRINT MM.ERRMSG$
PIO ASSEMBLE 1, ".program p"
PIO ASSEMBLE 1, ".Side_Set 1"
ON ERROR SKIP : PIO ASSEMBLE 1, ".FIFO tx" : PRINT MM.ERRMSG$
