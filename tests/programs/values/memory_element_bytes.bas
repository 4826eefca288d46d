' PEEK and POKE reach the element that holds each byte of an array of one,
' two or three dimensions (and of strings) under OPTION BASE 1, in a loop.
OPTION BASE 1
DIM a%(3), b%(2, 3), c%(2, 2, 2), f(2), s$(2) LENGTH 4
FOR k% = 1 TO 3 : a%(k%) = k% * 257 : NEXT
FOR k% = 1 TO 2 : FOR m% = 1 TO 3 : b%(k%, m%) = k% * 10 + m% : NEXT : NEXT
c%(2, 1, 2) = 77 : f(2) = 1.5 : s$(1) = "ab" : s$(2) = "xyz"
pa% = PEEK(VARADDR a%()) : pb% = PEEK(VARADDR b%()) : pc% = PEEK(VARADDR c%())
FOR k% = 0 TO 2
  PRINT PEEK(BYTE pa% + k% * 8); PEEK(BYTE pa% + k% * 8 + 1); PEEK(SHORT pa% + k% * 8)
NEXT
FOR k% = 0 TO 5
  PRINT PEEK(BYTE pb% + k% * 8);
NEXT
PRINT
FOR k% = 0 TO 7
  PRINT PEEK(BYTE pc% + k% * 8);
NEXT
PRINT
FOR k% = 0 TO 5 : POKE BYTE pb% + k% * 8, 100 + k% : NEXT
PRINT b%(1, 1); b%(2, 1); b%(1, 2); b%(2, 3)
POKE BYTE pc% + 5 * 8, 9 : PRINT c%(2, 1, 2); c%(2, 2, 2)
PRINT HEX$(PEEK(INTEGER PEEK(VARADDR f()) + 8))
ps% = PEEK(VARADDR s$())
PRINT PEEK(BYTE ps%); PEEK(BYTE ps% + 256); PEEK(BYTE ps% + 258)
POKE BYTE ps% + 257, 81 : PRINT s$(2)
