DIM text$(5)
text$(0) = "the quick brown fox jumps over the lazy dog"
text$(1) = "  a stitch in time saves nine  "
text$(2) = "to be or not to be  that is the question"
text$(3) = "all that glitters is not gold"
text$(4) = "the early bird catches the worm   and the second mouse gets the cheese"
text$(5) = "x"
words% = 0 : letters% = 0 : thes% = 0 : longest% = 0
FOR r% = 1 TO 50000
  s$ = text$(r% MOD 6)
  a% = 1
  ' Each word runs from a% to the next space, or to the end of the line.
  DO WHILE a% <= LEN(s$)
    p% = INSTR(a%, s$, " ")
    IF p% = 0 THEN p% = LEN(s$) + 1
    w$ = MID$(s$, a%, p% - a%)
    IF w$ <> "" THEN
      words% = words% + 1
      letters% = letters% + LEN(w$)
      IF w$ = "the" THEN thes% = thes% + 1
      IF LEN(w$) > longest% THEN longest% = LEN(w$)
    ENDIF
    a% = p% + 1
  LOOP
NEXT r%
c% = words% * 7 + letters% * 3 + thes% + longest%
PRINT c%
