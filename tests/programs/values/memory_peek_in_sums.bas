' PEEK of each width inside sums, the address a sum, a float (rounded) or
' no variable's; each line twice, the second time as it was decoded the first;
' an address its width does not divide, and a text, raise their errors.
DIM b%(3), f(1) : b%(1) = &H1234567890ABCDEF : f(1) = 2.5 : s$ = "hi"
a% = PEEK(VARADDR b%()) : af = PEEK(VARADDR f())
FOR pass% = 1 TO 2
  PRINT PEEK(BYTE a% + 8) + 1; PEEK(SHORT a% + 8) * 2; HEX$(PEEK(WORD a% + 12)); HEX$(PEEK(INTEGER a% + 8) + 0)
  PRINT PEEK(FLOAT af + 8) * 2; PEEK(BYTE a% + 8.4) - 0; PEEK(BYTE a% + 7.5) + 0; PEEK(BYTE 12345) + 0
  x% = PEEK(BYTE a% + 9) + PEEK(BYTE a% + 10) : PRINT x%
NEXT
ON ERROR SKIP : PRINT PEEK(SHORT a% + 9) + 1 : PRINT MM.ERRMSG$
ON ERROR SKIP : PRINT PEEK(BYTE s$) + 1 : PRINT MM.ERRMSG$
PRINT PEEK(WORD a% + 2) + 1
