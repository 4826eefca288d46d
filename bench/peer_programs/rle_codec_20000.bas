' Run-length coding of text lines: each line made from a seed in runs of
' letters, packed as count-and-letter pairs, unpacked again and compared;
' a checksum of the packed lengths.
seed% = 7 : c% = 0 : bad% = 0
FOR n% = 1 TO 20000
  s$ = ""
  DO WHILE LEN(s$) < 40
    seed% = (seed% * 1103 + 12345) MOD 65536
    s$ = s$ + STRING$(seed% MOD 5 + 1, CHR$(65 + (seed% \ 8) MOD 4))
  LOOP
  p$ = "" : k% = 1
  DO WHILE k% <= LEN(s$)
    ch$ = MID$(s$, k%, 1) : r% = 1
    DO WHILE k% + r% <= LEN(s$) AND MID$(s$, k% + r%, 1) = ch$
      r% = r% + 1
    LOOP
    p$ = p$ + CHR$(48 + r%) + ch$
    k% = k% + r%
  LOOP
  u$ = ""
  FOR k% = 1 TO LEN(p$) STEP 2
    u$ = u$ + STRING$(ASC(MID$(p$, k%, 1)) - 48, MID$(p$, k% + 1, 1))
  NEXT k%
  IF u$ <> s$ THEN bad% = bad% + 1
  c% = (c% * 7 + LEN(p$)) MOD 1000003
NEXT n%
PRINT c% + bad%
