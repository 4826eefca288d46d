' The DS3231 by its register map: the day of the week keeps what was
' written and counts on at midnight, 12-hour mode, the status register, the
' alarm flags and the read-only temperature. PAUSE moves the clock.
SETPIN GP0, GP1, I2C
I2C OPEN 100, 1000
PRINT "status at power-on "; HEX$(Reg(15))
SetReg 15, &HFF : PRINT "ones written "; HEX$(Reg(15))
SetReg 15, 0 : PRINT "zero written "; HEX$(Reg(15))
SetReg 15, &H0B : PRINT "flags cannot be set "; HEX$(Reg(15))

PRINT "day of the week (Friday 31-12-2027 written as day 5)"
SetTime &H58, &H59, &H23, 5, &H31, &H12, &H27
PAUSE 1000 : ShowTime
PAUSE 1000 : ShowTime
SetTime &H59, &H59, &H23, 7, &H15, &H06, &H27
PAUSE 1000 : ShowTime
SetReg 4, &H15 : ShowTime
RTC SETTIME 2030, 3, 15, 9, 0, 0
ShowTime

PRINT "12-hour mode"
SetTime &H58, &H59, &H71, 1, &H01, &H01, &H28
ShowTime
PAUSE 2000 : ShowTime
SetTime &H59, &H59, &H51, 1, &H01, &H01, &H28
PAUSE 1000 : ShowTime
RTC GETTIME : PRINT TIME$
SetReg 2, &H52 : RTC GETTIME : PRINT TIME$
SetReg 2, &H13 : ShowTime

PRINT "alarm 1"
SetTime &H00, &H00, &H10, 1, &H01, &H01, &H28
SetAlarm1 &H80, &H80, &H80, &H80 : SetReg 15, 0
PRINT "every second:"; AlarmFlags(); : PAUSE 1000 : PRINT AlarmFlags()
SetAlarm1 &H05, &H80, &H80, &H80 : SetReg 15, 0
PRINT "at second 5:"; : PAUSE 2000 : PRINT AlarmFlags(); : PAUSE 2000 : PRINT AlarmFlags()
SetAlarm1 &H30, &H00, &H00, &H02 : SetReg 15, 0
SetTime &H58, &H59, &H23, 1, &H01, &H01, &H28
PRINT "2nd at 00:00:30:"; : PAUSE 2000 : PRINT AlarmFlags(); : PAUSE 30000 : PRINT AlarmFlags()
SetAlarm1 &H00, &H00, &H00, &H44 : SetReg 15, 0
SetTime &H59, &H59, &H23, 2, &H01, &H01, &H28
PRINT "day 4 at midnight:"; : PAUSE 1000 : PRINT AlarmFlags();
SetAlarm1 &H00, &H00, &H00, &H43 : SetReg 15, 0
SetTime &H59, &H59, &H23, 2, &H01, &H01, &H28
PRINT ", day 3:"; : PAUSE 1000 : PRINT AlarmFlags()
SetAlarm1 &H00, &H00, &H61, &H80 : SetReg 15, 0
SetTime &H59, &H59, &H12, 1, &H01, &H01, &H28
PRINT "1 PM daily:"; : PAUSE 1000 : PRINT AlarmFlags()
SetAlarm1 &H00, &H00, &H00, &H80 : SetReg 15, 0
SetTime &H58, &H59, &H23, 1, &H01, &H01, &H28
SetTime &H05, &H00, &H00, 1, &H03, &H01, &H28
PRINT "daily at midnight, the clock set past it:"; AlarmFlags()

PRINT "alarm 2"
SetAlarm2 &H80, &H80, &H80 : SetReg 15, 0
SetTime &H30, &H00, &H10, 1, &H01, &H01, &H28
PRINT "every minute:"; : PAUSE 29000 : PRINT AlarmFlags(); : PAUSE 1000 : PRINT AlarmFlags()
SetAlarm2 &H05, &H80, &H80 : SetReg 15, 0
SetTime &H59, &H03, &H10, 1, &H01, &H01, &H28
PRINT "at minute 5:"; : PAUSE 1000 : PRINT AlarmFlags(); : PAUSE 60000 : PRINT AlarmFlags()
SetAlarm1 &H80, &H80, &H80, &H80 : PAUSE 1000
PRINT "both:"; AlarmFlags(); : SetReg 15, &HFE : PRINT ", A1F cleared:"; AlarmFlags()

PRINT "temperature registers are read-only"
SetReg 17, &H55 : SetReg 18, 0
PRINT Reg(17); " "; HEX$(Reg(18))

SUB SetReg n, v
  I2C WRITE &H68, 0, 2, n, v
END SUB

FUNCTION Reg(n)
  I2C WRITE &H68, 0, 1, n
  I2C READ &H68, 0, 1, Reg
END FUNCTION

FUNCTION AlarmFlags()
  AlarmFlags = Reg(15) AND 3
END FUNCTION

SUB SetTime s, m, h, dow, d, mo, y
  I2C WRITE &H68, 0, 8, 0, s, m, h, dow, d, mo, y
END SUB

SUB SetAlarm1 s, m, h, d
  I2C WRITE &H68, 0, 5, 7, s, m, h, d
END SUB

SUB SetAlarm2 m, h, d
  I2C WRITE &H68, 0, 4, 11, m, h, d
END SUB

' Registers 0 to 6 (seconds to year) in hexadecimal.
SUB ShowTime
  LOCAL t%(6), i
  I2C WRITE &H68, 0, 1, 0
  I2C READ &H68, 0, 7, t%()
  FOR i = 0 TO 6 : PRINT HEX$(t%(i), 2); " "; : NEXT : PRINT
END SUB
