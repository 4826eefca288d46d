' I2C READ of more than one byte needs an array or a string variable: a
' numeric variable holds one byte. A target that cannot take the bytes is
' refused before anything is read, so the device's register pointer has
' not moved on.
SETPIN GP0, GP1, I2C
I2C OPEN 100, 1000
DIM small%(1)
I2C WRITE &H68, 0, 3, 7, &H45, &H12 ' DS3231 alarm registers 7 and 8
I2C WRITE &H68, 0, 1, 7
ON ERROR SKIP : I2C READ &H68, 0, 2, v : PRINT MM.ERRMSG$
ON ERROR SKIP : I2C READ &H68, 0, 3, small%() : PRINT MM.ERRMSG$
I2C READ &H68, 0, 1, v
PRINT "register 7: "; HEX$(v)
I2C WRITE &H68, 0, 1, 7
I2C READ &H68, 0, 2, s$
PRINT "as a string:"; LEN(s$); " bytes "; HEX$(ASC(s$)); " "; HEX$(ASC(MID$(s$, 2)))
I2C WRITE &H68, 0, 1, 7
I2C READ &H68, 0, 2, small%()
PRINT "into an array: "; HEX$(small%(0)); " "; HEX$(small%(1))
