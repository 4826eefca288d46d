' The PIO statements read their block, machine, counts, data and arrays the
' same way on every pass of a loop: the arrays found as the names stand then
' (a global, a SUB's LOCAL of the same name, one erased and made again), a
' pin by GP name or number; the same errors on the same passes.
SUB echo(p%)
  LOCAL INTEGER w%(1)
  w%(0) = p% * 7 : w%(1) = -p%
  PIO WRITE 0, 0, 2, w%()
  PAUSE 1
  PIO READ 0, 0, 2, w%()
  PRINT " local"; w%(0); w%(1);
END SUB
SUB onrx : END SUB
DIM INTEGER w%(2) = (5, 6, 7), r%(3)
FOR pass% = 1 TO 3
  PIO CLEAR 0
  PIO PROGRAM LINE 0, 0, &H80A0  ' pull block
  PIO PROGRAM LINE 0, 1, &HA0C7  ' mov isr, osr
  PIO PROGRAM LINE 0, 2, &H8020  ' push block
  PIO PROGRAM LINE 0, pass% + 2, &H0000  ' jmp 0
  PIO CONFIGURE 0, 1, 1000000, 0, GP2, 1, 3, 1
  PIO INIT MACHINE 0, 0, 1000000 * pass%, , PIO(EXECCTRL GP0, 0, pass% + 2)
  PIO EXECUTE 0, 0, &HE020 + pass%  ' set x, pass%
  PIO START 0, 0
  PIO WRITE 0, 0, 4, pass%, pass% * 2, w%()
  PAUSE 1
  PIO READ 0, 0, 1, x
  PIO READ 0, 0, 3, r%()
  PRINT pass%; x; r%(0); r%(1); r%(2);
  echo pass%
  PIO INTERRUPT 0, 0, onrx, 0
  PIO INTERRUPT 0, 0
  PIO STOP 0, 0
  ON ERROR SKIP
  PIO WRITE 0, 4, 1, 1
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  PIO READ 0, 0, 2, z%()
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  PIO PROGRAM LINE 0, 30 + pass%, 0
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  PIO INIT MACHINE 0, 0, 1
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  PIO INTERRUPT 0, 0, nosuch
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  PIO START 0, 0, 1
  PRINT " ["; MM.ERRMSG$; "]";
  ON ERROR SKIP
  PIO WRITE 0, 0, 2, z%() + 1
  PRINT " ["; MM.ERRMSG$; "]"
  IF pass% = 1 THEN DIM INTEGER z%(0)
  IF pass% = 2 THEN ERASE z% : DIM INTEGER z%(3)
NEXT pass%
