' SETPIN pin, PWMnx takes only the pin's own channel (slice n / 2 mod 8, A
' for an even pin, B for an odd one) and names it when refusing; PIO2 needs
' the RP2350's third PIO block.
DATA "SETPIN GP0, PWM1A", "SETPIN GP2, PWMXYZ", "SETPIN GP1, PWM0", "SETPIN GP3, PWM1A"
DATA "SETPIN GP0, PWM0A", "SETPIN GP3, PWM1B", "SETPIN GP17, PWM0B", "SETPIN GP28, PWM6A", "SETPIN GP2, PWM"
DATA "SETPIN GP4, PIO2", "SETPIN GP5, PIO1"
DATA ""
DO
  READ s$ : IF s$ = "" THEN EXIT DO
  ON ERROR SKIP : EXECUTE s$
  PRINT s$; " -> "; MM.ERRMSG$
LOOP
PRINT MM.INFO(PIN GP4); " "; MM.INFO(PIN GP3); " "; MM.INFO(PIN GP0)
