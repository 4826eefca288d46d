' OUT EXEC and MOV EXEC take one cycle and the instruction they hand on runs
' on the next one: a loop with an executed JMP X-- counts one cycle more a
' pass. The OUT's or MOV's own delay is ignored; the executed instruction's
' delay counts. Each program runs 1,000 cycles (100 kHz for 10 ms).
DO
  READ what$, y, n
  IF what$ = "end" THEN EXIT DO
  FOR k = 0 TO n - 1 : READ w : PIO PROGRAM LINE 0, k, w : NEXT
  PIO INIT MACHINE 0, 0, 100000
  PIO EXECUTE 0, 0, &HE040       ' set y, 0
  PIO WRITE 0, 0, 1, y
  PIO EXECUTE 0, 0, &H80A0       ' pull block
  PIO EXECUTE 0, 0, &HA047       ' mov y, osr
  PIO START 0, 0
  PAUSE 10
  PIO STOP 0, 0
  PRINT what$; ":"; Counted(0, 0); " decrements"
LOOP
END

' The count of a stopped machine: how far X went down from 0.
FUNCTION Counted(blk, sm)
  PIO EXECUTE blk, sm, &HA0C1  ' mov isr, x
  PIO EXECUTE blk, sm, &H8020  ' push block
  PIO READ blk, sm, 1, x
  Counted = (2^32 - x) MOD 2^32
END FUNCTION

' name, the word executed (into Y), the program's length and its words
DATA "mov exec, y (2-line loop)", &H0041, 2, &HA082, &H0000
DATA "out exec, 32 (3-line loop)", &H0042, 3, &HA0E2, &H60E0, &H0000
DATA "mov exec, y [3] runs jmp x-- [1]", &H0141, 2, &HA382, &H0000
DATA "plain jmp x-- (2-line loop)", 0, 2, &H0041, &H0000
DATA "end", 0, 0
