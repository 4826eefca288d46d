' Serial packets built byte by byte in a buffer: a start byte, the length,
' a sequence number, a payload from a pseudo-random source and a checksum
' byte; each packet is then run-length encoded into a second buffer and
' the encoded bytes folded into the checksum printed at the end.
DIM buf%(7), out%(15)
b% = PEEK(VARADDR buf%())
o% = PEEK(VARADDR out%())
seed% = 12345
c% = 0
FOR p% = 1 TO 4000
  MEMORY SET b%, 0, 64
  n% = 16 + p% MOD 40
  last% = n% + 3
  POKE BYTE b%, &H7E
  POKE BYTE b% + 1, n%
  POKE BYTE b% + 2, p% AND 255
  FOR i% = 3 TO n% + 2
    seed% = (seed% * 75 + 74) MOD 65537
    POKE BYTE b% + i%, (seed% >> 6) AND 3
  NEXT i%
  s% = 0
  FOR i% = 1 TO n% + 2
    s% = (s% + PEEK(BYTE b% + i%)) AND 255
  NEXT i%
  POKE BYTE b% + last%, 255 - s%
  k% = 0
  i% = 0
  DO WHILE i% <= last%
    v% = PEEK(BYTE b% + i%)
    r% = 1
    DO WHILE r% < 255 AND PEEK(BYTE b% + i% + r%) = v% AND i% + r% <= last%
      r% = r% + 1
    LOOP
    POKE BYTE o% + k%, r%
    POKE BYTE o% + k% + 1, v%
    k% = k% + 2
    i% = i% + r%
  LOOP
  FOR i% = 0 TO k% - 1
    c% = (c% * 31 + PEEK(BYTE o% + i%)) MOD 1000003
  NEXT i%
NEXT p%
PRINT c%
