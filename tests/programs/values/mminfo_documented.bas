' MM.INFO items give the documented value, or refuse by name.
IF MM.INFO(FLASH) <> 0 THEN
  PRINT "run from flash slot"; MM.INFO(FLASH)
  END
ENDIF
PRINT MM.INFO$(SYSTEM I2C); " "; MM.INFO$(SDCARD); MM.INFO(FLASH)
ON ERROR SKIP
PRINT MM.INFO(SYSTEM HEAP)
PRINT MM.ERRMSG$
' the position after the last print or graphics text (a PRINT that reads
' it is the last print)
PRINT "abc";
PRINT " "; MM.HPOS; MM.INFO(HPOS); MM.VPOS; MM.INFO(VPOS)
TEXT 10, 20, "AB"
x = MM.HPOS : y = MM.VPOS : x2 = MM.INFO(HPOS) : y2 = MM.INFO(VPOS)
PRINT x; y; x2; y2
TEXT 100, 50, "ABC", CB, 2, 2
x = MM.HPOS : y = MM.VPOS
PRINT x; y
TEXT 30, 40, "XY", LTV
x = MM.HPOS : y = MM.VPOS
PRINT x; y
PRINT MM.HPOS; MM.VPOS
' the duty each PWM output was last given
SETPIN GP0, PWM
SETPIN GP1, PWM
PWM 0, 1000, 25, -75
PRINT MM.INFO(PWM DUTY 0, A); MM.INFO(PWM DUTY 0, B); MM.INFO(PWM DUTY 1, A); MM.INFO(PWM COUNT)
ON ERROR SKIP
PRINT MM.INFO(PWM DUTY 0, C)
PRINT MM.ERRMSG$
' FLASH: 0 above; the slot the program was loaded from once run from one
FLASH SAVE 2
FLASH RUN 2
