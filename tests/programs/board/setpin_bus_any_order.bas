' Every bus with its pins in every order: each pin takes the role the chip
' gives it, whatever its place in SETPIN.
DIM p$(2)
DO
  READ bus$ : IF bus$ = "" THEN EXIT DO
  READ n : FOR i = 0 TO n - 1 : READ p$(i) : NEXT
  IF n = 2 THEN o$ = "01 10" ELSE o$ = "012 021 102 120 201 210"
  FOR k = 1 TO LEN(o$) STEP n + 1
    s$ = "SETPIN "
    FOR i = 0 TO n - 1 : s$ = s$ + p$(VAL(MID$(o$, k + i, 1))) + ", " : NEXT
    s$ = s$ + bus$
    ON ERROR SKIP : EXECUTE s$
    r$ = s$ + " -> " + MM.ERRMSG$
    FOR i = 0 TO n - 1
      pin = MM.INFO(PINNO p$(i))
      r$ = r$ + " " + p$(i) + " " + MM.INFO(PIN pin) + ";"
      SETPIN pin, OFF
    NEXT
    PRINT r$
  NEXT
LOOP
DATA "I2C", 2, "GP4", "GP5", "I2C2", 2, "GP10", "GP11"
DATA "COM1", 2, "GP13", "GP12", "COM2", 2, "GP9", "GP8"
DATA "SPI", 3, "GP16", "GP19", "GP18", "SPI2", 3, "GP12", "GP15", "GP14", ""
