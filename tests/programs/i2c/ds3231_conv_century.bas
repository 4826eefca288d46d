' CONV forces a temperature conversion: CONV reads 1 and BSY is set until
' it ends (125 ms), then both read 0, and a program waiting for CONV goes
' on. The century bit of the month register turns over when the year rolls
' from 99 to 00. PAUSE moves the clock.
SETPIN GP0, GP1, I2C
I2C OPEN 100, 1000
PRINT "before: CONV"; HasBit(14, 5); ", BSY"; HasBit(15, 2)
start = TIMER
SetReg 14, Reg(14) OR &H20
PRINT "started: CONV"; HasBit(14, 5); ", BSY"; HasBit(15, 2)
DO WHILE HasBit(14, 5) : PAUSE 1 : LOOP
took = TIMER - start
PRINT "done: CONV"; HasBit(14, 5); ", BSY"; HasBit(15, 2); ", after 125 to 130 ms:"; (took >= 125) * (took <= 130)
PRINT "control "; HEX$(Reg(14)); ", status "; HEX$(Reg(15))
SetReg 14, &H3C
PAUSE 100
SetReg 14, &H1C
PRINT "0 written meanwhile: CONV"; HasBit(14, 5)
PAUSE 25
PRINT "125 ms after the start: CONV"; HasBit(14, 5)

PRINT "century"
SetTime &H59, &H59, &H23, 6, &H31, &H12, &H99
PAUSE 1000 : ShowTime
SetTime &H59, &H59, &H23, 6, &H31, &H92, &H99
PAUSE 1000 : ShowTime
SetTime &H00, &H00, &H12, 1, &H15, &H86, &H42
ShowTime

SUB SetReg n, v
  I2C WRITE &H68, 0, 2, n, v
END SUB

FUNCTION Reg(n)
  I2C WRITE &H68, 0, 1, n
  I2C READ &H68, 0, 1, Reg
END FUNCTION

FUNCTION HasBit(n, b)
  HasBit = (Reg(n) AND 2 ^ b) <> 0
END FUNCTION

SUB SetTime s, m, h, dow, d, mo, y
  I2C WRITE &H68, 0, 8, 0, s, m, h, dow, d, mo, y
END SUB

' Registers 0 to 6 (seconds to year) in hexadecimal.
SUB ShowTime
  LOCAL t%(6), i
  I2C WRITE &H68, 0, 1, 0
  I2C READ &H68, 0, 7, t%()
  FOR i = 0 TO 6 : PRINT HEX$(t%(i), 2); " "; : NEXT : PRINT
END SUB
