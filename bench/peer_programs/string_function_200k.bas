c% = 0
FOR i% = 1 TO 200000
  h$ = hex4$(i% * 7)
  c% = (c% * 7 + ASC(h$) + ASC(RIGHT$(h$, 1)) * 3 + LEN(h$)) MOD 1000003
NEXT i%
PRINT c%

' The low 16 bits of n% as four hexadecimal digits.
FUNCTION hex4$(n%)
  hex4$ = RIGHT$("000" + HEX$(n% AND 65535), 4)
END FUNCTION
