' Vigenere and Caesar ciphers a character at a time with ASC, CHR$ and MID$:
' each line is enciphered with a keyword and a shift that changes line by
' line, then deciphered again to check the round trip.
key$ = "LEMONADE"
DIM msg$(3)
msg$(0) = "ATTACK AT DAWN, HOLD THE BRIDGE UNTIL NOON."
msg$(1) = "MEET ME BY THE OLD OAK TREE AT SIX O'CLOCK"
msg$(2) = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG"
msg$(3) = "SEND MORE MONEY - 42 PIECES OF EIGHT!"
c% = 0 : bad% = 0
FOR i% = 1 TO 6000
  p$ = msg$(i% MOD 4)
  e$ = "" : k% = 0
  FOR j% = 1 TO LEN(p$)
    ch% = ASC(MID$(p$, j%, 1))
    IF ch% >= 65 AND ch% <= 90 THEN
      s% = ASC(MID$(key$, k% MOD LEN(key$) + 1, 1)) - 65
      ch% = 65 + (ch% - 65 + s% + i%) MOD 26
      k% = k% + 1
    ENDIF
    e$ = e$ + CHR$(ch%)
  NEXT j%
  d$ = "" : k% = 0
  FOR j% = 1 TO LEN(e$)
    ch% = ASC(MID$(e$, j%, 1))
    IF ch% >= 65 AND ch% <= 90 THEN
      s% = ASC(MID$(key$, k% MOD LEN(key$) + 1, 1)) - 65
      ch% = 65 + (ch% - 65 + 5200 - s% - i%) MOD 26
      k% = k% + 1
    ENDIF
    d$ = d$ + CHR$(ch%)
  NEXT j%
  IF d$ <> p$ THEN bad% = bad% + 1
  c% = (c% * 7 + ASC(MID$(e$, i% MOD LEN(e$) + 1, 1)) + LEN(d$)) MOD 1000003
NEXT i%
PRINT c% + bad% * 1000
