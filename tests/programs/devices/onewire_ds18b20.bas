' A DS18B20 read by hand over 1-Wire (ROM code, CONVERT T, scratchpad) and
' with TEMPR; the window's temperature is 21.5 degrees.
ONEWIRE RESET GP2
PRINT "present"; MM.ONEWIRE
ONEWIRE WRITE GP2, 1, 1, &H33
DIM rom(7)
ONEWIRE READ GP2, 0, 8, rom(0), rom(1), rom(2), rom(3), rom(4), rom(5), rom(6), rom(7)
PRINT "family "; HEX$(rom(0)); ", "; CHR$(rom(1)); CHR$(rom(2)); CHR$(rom(3)); CHR$(rom(4)); CHR$(rom(5))
ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE
ONEWIRE READ GP2, 0, 2, lo, hi
PRINT "before CONVERT T"; (hi * 256 + lo) / 16
ONEWIRE WRITE GP2, 1, 2, &HCC, &H44 : PAUSE 750 ' the 12-bit conversion time
ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE
ONEWIRE READ GP2, 2, 2, lo, hi
PRINT "after CONVERT T"; (hi * 256 + lo) / 16
TEMPR START GP5, 3
PRINT "TEMPR"; TEMPR(GP5); TEMPR(GP5, 10)
TEMPR START GP5, 4
