' CRC-32 of a message made by a xorshift generator: the table is built
' bit by bit, then each byte goes through it; a hex digest is kept too.
DIM table%(255)
FOR n% = 0 TO 255
  c% = n%
  FOR k% = 1 TO 8
    IF c% AND 1 THEN c% = (c% >> 1) XOR &HEDB88320 ELSE c% = c% >> 1
  NEXT k%
  table%(n%) = c%
NEXT n%
x% = &H2545F491
crc% = &HFFFFFFFF : digest% = 0
FOR i% = 1 TO 200000
  x% = x% XOR ((x% << 13) AND &HFFFFFFFF)
  x% = x% XOR (x% >> 17)
  x% = x% XOR ((x% << 5) AND &HFFFFFFFF)
  b% = (x% >> 8) AND &HFF
  crc% = table%((crc% XOR b%) AND &HFF) XOR (crc% >> 8)
  IF (i% AND 1023) = 0 THEN h$ = HEX$(crc%) : digest% = digest% + LEN(h$) + ASC(RIGHT$(h$, 1))
NEXT i%
crc% = crc% XOR &HFFFFFFFF
PRINT (crc% AND &H7FFFFFFF) + digest%
