' A line of instruction memory is 0 to 31: PIO PROGRAM LINE and the start
' line of PIO INIT MACHINE and PIO CONFIGURE refuse any other number
' instead of wrapping it onto another line, and leave memory and machine
' as they were.
PIO PROGRAM LINE 0, 0, &HE027  ' set x, 7
PIO PROGRAM LINE 0, 1, &HA0C1  ' mov isr, x
PIO PROGRAM LINE 0, 2, &H8020  ' push block
PIO PROGRAM LINE 0, 31, &H0003 ' jmp 3
PIO PROGRAM LINE 0, 3, &H0003  ' jmp 3
PIO INIT MACHINE 0, 0, 1000000
DO
  READ c$
  IF c$ = "" THEN EXIT DO
  ON ERROR SKIP
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
LOOP
DATA "PIO PROGRAM LINE 0, 32, &HE021", "PIO PROGRAM LINE 0, -32, &HE022", "PIO PROGRAM LINE 0, 1E10, 0"
DATA "PIO INIT MACHINE 0, 0, 1000000, , , , 32", "PIO INIT MACHINE 0, 0, 1000000, , , , -1"
DATA "PIO CONFIGURE 0, 0, 1000000, 64", "PIO CONFIGURE 0, 0, 1000000, -2"
DATA ""
PIO START 0, 0
PAUSE 1
PIO READ 0, 0, 1, x
PRINT "line 0 still sets x to"; x
