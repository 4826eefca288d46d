' PIO PROGRAM takes four instructions from each integer, lowest 16 bits first:
' set x, 5 / mov isr, x / push block / set y, 0
DIM INTEGER prog%(7)
prog%(0) = &HE0408020A0C1E025
PIO PROGRAM 0, prog%()
PIO INIT MACHINE 0, 0, 1000000
PIO START 0, 0
PAUSE 1
DIM INTEGER got%(0)
PIO READ 0, 0, 1, got%()
PRINT got%(0)
