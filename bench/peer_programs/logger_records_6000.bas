' A weather logger's binary records: each reading is packed into a 16-byte
' record of a ring buffer in memory (a 32-bit time, two 16-bit readings, a
' flags byte and a sum byte) with POKE, and each time the buffer fills its
' records are read back with PEEK, checked and folded into a checksum.
DIM buf%(63)
b% = PEEK(VARADDR buf%())
seed% = 4242
t% = 1000000
c% = 0 : hi% = 0 : bad% = 0
FOR r% = 1 TO 6000
  a% = b% + ((r% - 1) AND 31) * 16
  seed% = (seed% * 109 + 89) MOD 32749
  t% = t% + 60 + (seed% AND 7)
  temp% = 200 + seed% MOD 150
  hum% = 300 + seed% \ 40
  POKE WORD a%, t%
  POKE SHORT a% + 4, temp%
  POKE SHORT a% + 6, hum%
  f% = 0 : IF temp% > 320 THEN f% = 1
  IF hum% > 800 THEN f% = f% + 2
  POKE BYTE a% + 8, f%
  s% = 0
  FOR k% = 0 TO 8 : s% = s% + PEEK(BYTE a% + k%) : NEXT
  POKE BYTE a% + 9, s% AND 255
  IF (r% AND 31) = 0 THEN
    FOR q% = 0 TO 31
      e% = b% + q% * 16
      s% = 0
      FOR k% = 0 TO 8 : s% = s% + PEEK(BYTE e% + k%) : NEXT
      IF (s% AND 255) <> PEEK(BYTE e% + 9) THEN bad% = bad% + 1
      v% = PEEK(SHORT e% + 4)
      IF v% > hi% THEN hi% = v%
      c% = (c% * 33 + PEEK(WORD e%) + v% * 7 + PEEK(SHORT e% + 6) + PEEK(BYTE e% + 8)) MOD 1000003
    NEXT q%
  END IF
NEXT r%
PRINT c% + hi% + bad%
