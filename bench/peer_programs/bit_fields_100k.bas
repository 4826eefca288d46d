' Bit fields as a hardware hobbyist handles them: counting the set bits,
' reversing sixteen bits, Gray codes and parity, with AND, OR, XOR and shifts.
c% = 0
FOR i% = 1 TO 100000
  x% = (i% * 1021) AND 65535
  n% = 0 : y% = x%
  DO WHILE y% <> 0
    y% = y% AND (y% - 1) : n% = n% + 1
  LOOP
  r% = 0 : y% = x%
  FOR b% = 1 TO 16
    r% = (r% << 1) OR (y% AND 1) : y% = y% >> 1
  NEXT b%
  g% = x% XOR (x% >> 1)
  p% = x% XOR (x% >> 8) : p% = p% XOR (p% >> 4) : p% = p% XOR (p% >> 2)
  p% = (p% XOR (p% >> 1)) AND 1
  c% = (c% * 3 + n% + r% + g% + p%) MOD 1000003
NEXT i%
PRINT c%
