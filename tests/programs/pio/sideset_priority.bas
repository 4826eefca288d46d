' When side-set and SET, OUT or MOV PINS drive the same pin in one cycle,
' the pin takes the side-set value; the other pins take the instruction's.
SETPIN GP0, PIO0 : SETPIN GP1, PIO0
' one side-set pin at GP0; SET, OUT and MOV write GP0 and GP1
PIO INIT MACHINE 0, 0, 1000000, PIO(PINCTRL 1, 2, 2, , GP0, GP0, GP0)
DO
  READ what$, word
  IF what$ = "end" THEN EXIT DO
  IF what$ = "optional side-set" THEN
    ' two side-set bits, the top one the enable bit
    PIO INIT MACHINE 0, 0, 1000000, PIO(PINCTRL 2, 2, 2, , GP0, GP0, GP0), PIO(EXECCTRL GP0, 0, 31, 0, 1)
  ELSEIF what$ = "no side-set" THEN
    PIO INIT MACHINE 0, 0, 1000000, PIO(PINCTRL 0, 2, 2, , , GP0, GP0)
  ELSE
    PIO EXECUTE 0, 0, word
    PRINT what$; ":"; PIN(GP0); PIN(GP1)
  ENDIF
LOOP
DATA "set pins, 3 side 0", &HE003, "set pins, 0 side 1", &HF000
DATA "mov osr, ~null", &HA0EB, "out pins, 2 side 0", &H6002
DATA "mov pins, ~null side 0", &HA00B, "mov pins, null side 1", &HB003
DATA "optional side-set", 0
DATA "set pins, 3 (no side)", &HE003, "set pins, 3 side 0", &HF003, "set pins, 0 side 1", &HF800
DATA "no side-set", 0
DATA "set pins, 3", &HE003, "set pins, 1 [16]", &HF001
DATA "end", 0
