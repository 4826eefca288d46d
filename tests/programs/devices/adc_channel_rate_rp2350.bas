' On an RP2350 board the ADC's limit follows its 150 MHz clock.
DATA "ADC OPEN 1562500, 1", "ADC OPEN 1562501, 1", ""
DO
  READ s$ : IF s$ = "" THEN EXIT DO
  ON ERROR SKIP : EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
  ADC CLOSE
LOOP
