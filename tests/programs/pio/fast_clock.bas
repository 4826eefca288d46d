' Machines above 1 MHz run every instruction their clock gives. Where one
' slice cannot run them all, the board's clock goes slower instead: TIMER
' and the machines stay in step.
PIO PROGRAM LINE 0, 0, &H0040  ' jmp x-- 0: one count a cycle
PIO PROGRAM LINE 1, 0, &H0040
PIO INIT MACHINE 0, 0, 2000000, , PIO(EXECCTRL GP0, 0, 0)
t = TIMER
PIO START 0, 0
PAUSE 100
PIO STOP 0, 0
PRINT "2 MHz:"; Counted(0, 0); " counts in"; TIMER - t; " ms"
' a machine runs at most at the system clock (200 MHz here)
ON ERROR SKIP : PIO INIT MACHINE 1, 0, 400000000
PRINT MM.ERRMSG$
' four machines at 200 MHz give more steps than a slice runs
FOR sm = 0 TO 3
  PIO INIT MACHINE 1, sm, 200000000, , PIO(EXECCTRL GP0, 0, 0)
NEXT
t = TIMER
FOR sm = 0 TO 3 : PIO START 1, sm : NEXT
PAUSE 10
FOR sm = 0 TO 3 : PIO STOP 1, sm : NEXT
t = TIMER - t
FOR sm = 0 TO 3 : PRINT "200 MHz:"; Counted(1, sm); " counts in"; t; " ms" : NEXT
END

' The count of a stopped machine: how far X went down from 0.
FUNCTION Counted(blk, sm)
  PIO EXECUTE blk, sm, &HA0C1  ' mov isr, x
  PIO EXECUTE blk, sm, &H8020  ' push block
  PIO READ blk, sm, 1, x
  Counted = (2^32 - x) MOD 2^32
END FUNCTION
