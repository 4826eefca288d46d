' A state machine's clock is the system clock divided by a divider of 1 to
' 65536 with 8 fraction bits (cut off, as the register holds it): a clock
' the divider cannot give exactly runs at the one it gives, and one below
' the system clock / 65536 is refused.
PRINT "system clock "; MM.INFO$(CPUSPEED)
PIO PROGRAM LINE 0, 0, &H0040  ' jmp x-- 0: one count a cycle
DO
  READ hz, ms
  IF hz = 0 THEN EXIT DO
  PIO INIT MACHINE 0, 0, hz, , PIO(EXECCTRL GP0, 0, 0)
  PIO START 0, 0
  PAUSE ms
  PIO STOP 0, 0
  PRINT hz; " Hz for"; ms; " ms:"; Counted(0, 0); " cycles"
LOOP
' divider 200 exactly; 66 + 170/256; 28 + 146/256; the largest, 65536
DATA 1000000, 100, 3000000, 100, 7000000, 100, 3051.7578125, 1000, 0, 0
DO
  READ s$
  IF s$ = "end" THEN EXIT DO
  ON ERROR SKIP
  EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
LOOP
DATA "PIO INIT MACHINE 0, 0, 3051.7578", "PIO INIT MACHINE 0, 0, 150.5", "PIO CONFIGURE 0, 1, 1"
DATA "PIO CONFIGURE 0, 1, 3052", "end"
END

' The count of a stopped machine: how far X went down from 0.
FUNCTION Counted(blk, sm)
  PIO EXECUTE blk, sm, &HA0C1  ' mov isr, x
  PIO EXECUTE blk, sm, &H8020  ' push block
  PIO READ blk, sm, 1, x
  Counted = (2^32 - x) MOD 2^32
END FUNCTION
