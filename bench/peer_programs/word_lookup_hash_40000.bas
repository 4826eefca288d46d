' A word list kept in order for binary search, and a hash table of strings
' with open addressing counting how often each word is asked for, as a
' spelling checker or an assembler's symbol table keeps them.
DIM syl$(15), words$(3071), table$(4095), hits%(4095)
FOR i% = 0 TO 15 : READ syl$(i%) : NEXT i%
DATA "be", "da", "fi", "ka", "lo", "mi", "ne", "po"
DATA "ru", "sa", "ti", "vo", "we", "xa", "yo", "zu"
n% = 3000
FOR i% = 0 TO n% - 1
  words$(i%) = syl$(i% \ 256) + syl$((i% \ 16) MOD 16) + syl$(i% MOD 16)
NEXT i%
seed% = 5 : c% = 0 : found% = 0
FOR k% = 1 TO 40000
  seed% = (seed% * 75 + 74) MOD 65537
  r% = seed% MOD 3072
  q$ = syl$(r% \ 256) + syl$((r% \ 16) MOD 16) + syl$(r% MOD 16)
  lo% = 0 : hi% = n% - 1 : at% = -1
  DO WHILE lo% <= hi%
    mid% = (lo% + hi%) \ 2
    IF words$(mid%) = q$ THEN
      at% = mid% : lo% = hi% + 1
    ELSEIF words$(mid%) < q$ THEN
      lo% = mid% + 1
    ELSE
      hi% = mid% - 1
    ENDIF
  LOOP
  IF at% >= 0 THEN found% = found% + 1
  hv% = 0
  FOR j% = 1 TO LEN(q$)
    hv% = (hv% * 31 + ASC(MID$(q$, j%, 1))) AND 4095
  NEXT j%
  DO WHILE table$(hv%) <> "" AND table$(hv%) <> q$
    hv% = (hv% + 1) AND 4095
  LOOP
  table$(hv%) = q$ : hits%(hv%) = hits%(hv%) + 1
  c% = (c% * 7 + at% + hv% + hits%(hv%)) MOD 1000003
NEXT k%
PRINT c% + found%
