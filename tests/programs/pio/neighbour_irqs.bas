' On an RP2350, IRQ and WAIT IRQ with prev or next reach the flags of the
' PIO block below or above: a handshake between two blocks, and the wrap
' from the last block to PIO0 and back.
PIO ASSEMBLE 0, ".program ping"
PIO ASSEMBLE 0, "  set x, 7"
PIO ASSEMBLE 0, "  irq next set 5      ; flag 5 of PIO1"
PIO ASSEMBLE 0, "  wait 1 irq 6        ; raised by PIO1"
PIO ASSEMBLE 0, "  mov isr, x"
PIO ASSEMBLE 0, "  push block"
PIO ASSEMBLE 0, "hold: jmp hold"
PIO ASSEMBLE 0, ".end program list"
PIO ASSEMBLE 1, ".program pong"
PIO ASSEMBLE 1, "  wait 1 irq 5        ; raised by PIO0"
PIO ASSEMBLE 1, "  set x, 9"
PIO ASSEMBLE 1, "  irq prev set 6      ; flag 6 of PIO0"
PIO ASSEMBLE 1, "  mov isr, x"
PIO ASSEMBLE 1, "  push block"
PIO ASSEMBLE 1, "hold: jmp hold"
PIO ASSEMBLE 1, ".end program list"
PIO INIT MACHINE 0, 0, 1000000
PIO INIT MACHINE 1, 0, 1000000
PIO START 1, 0
PIO START 0, 0
PAUSE 10
PIO READ 0, 0, 1, a
PIO READ 1, 0, 1, b
PRINT "handshake:"; a; b
PIO STOP 0, 0 : PIO STOP 1, 0
' the last block's next is PIO0, PIO0's prev is the last block: PIO2 waits
' for its flag 2 with wait ... prev from PIO0's view, then answers with next
PIO ASSEMBLE 2, ".program wrap"
PIO ASSEMBLE 2, ".origin 10"
PIO ASSEMBLE 2, "  wait 1 irq 2"
PIO ASSEMBLE 2, "  irq set 1 next     ; flag 1 of PIO0"
PIO ASSEMBLE 2, "hold: jmp hold"
PIO ASSEMBLE 2, ".end program list"
PIO ASSEMBLE 0, ".program around"
PIO ASSEMBLE 0, ".origin 10"
PIO ASSEMBLE 0, "  irq prev set 2     ; flag 2 of PIO2"
PIO ASSEMBLE 0, "  wait 1 irq 1"
PIO ASSEMBLE 0, "  set x, 3"
PIO ASSEMBLE 0, "  mov isr, x"
PIO ASSEMBLE 0, "  push block"
PIO ASSEMBLE 0, "hold: jmp hold"
PIO ASSEMBLE 0, ".end program"
PIO INIT MACHINE 2, 1, 1000000, , , , 10
PIO INIT MACHINE 0, 1, 1000000, , , , 10
PIO START 2, 1
PIO START 0, 1
PAUSE 10
PIO READ 0, 1, 1, c
PRINT "around:"; c
' WAIT IRQ next clears the flag where it stands, in the block above
PIO EXECUTE 1, 3, &HC003          ' irq set 3 in PIO1
PRINT "PIO1's flag 3 set:"; Flag3()
PIO EXECUTE 0, 3, &H20DB          ' wait 1 irq next 3: passes and clears it
PRINT "after PIO0's wait:"; Flag3()
END

' Flag 3 of PIO1 through MOV STATUS of machine 1, 2.
FUNCTION Flag3()
  PIO INIT MACHINE 1, 2, 1000000, , &H1F043
  PIO EXECUTE 1, 2, &HA025        ' mov x, status
  PIO EXECUTE 1, 2, &HA0C1        ' mov isr, x
  PIO EXECUTE 1, 2, &H8020        ' push block
  PIO READ 1, 2, 1, v
  Flag3 = v <> 0
END FUNCTION
