' PEEK and POKE at the addresses an array had before it was made again
' with other bounds, other dimensions or another type, and at the
' addresses of a LOCAL array from one call to the next.
DIM a%(7)
FOR k% = 0 TO 7 : a%(k%) = k% * 3 + 1 : NEXT
pa% = PEEK(VARADDR a%())
PRINT PEEK(BYTE pa% + 16); PEEK(BYTE pa% + 56)
ERASE a%
DIM a%(3)
a%(2) = 99
PRINT PEEK(BYTE pa% + 16); PEEK(BYTE pa% + 56)
POKE BYTE pa% + 48, 200
PRINT PEEK(BYTE pa% + 48); a%(3)
POKE BYTE pa% + 56, 7
PRINT PEEK(BYTE pa% + 56)
ERASE a%
DIM a%(9)
PRINT PEEK(BYTE pa% + 56); a%(7); PEEK(BYTE pa% + 16)
POKE BYTE pa% + 72, 5 : PRINT a%(9)
ERASE a%
DIM a%(2, 2)
a%(1, 0) = 41
PRINT PEEK(BYTE pa% + 8); PEEK(BYTE pa% + 16)
POKE BYTE pa% + 8, 42 : PRINT a%(1, 0); a%(0, 1)
ERASE a%
DIM a(7)
a(2) = 2.5
PRINT HEX$(PEEK(INTEGER pa% + 16)); PEEK(BYTE pa% + 16)
POKE BYTE pa% + 16, 1 : PRINT a(2)
ERASE a
DIM a$(3)
a$(1) = "hey"
PRINT PEEK(BYTE pa% + 8)
' A two-dimensional array's columns change under its old address.
DIM m%(2, 3)
m%(2, 1) = 65
pm% = PEEK(VARADDR m%())
PRINT PEEK(BYTE pm% + 40)
ERASE m%
DIM m%(4, 1)
m%(0, 1) = 66 : m%(2, 1) = 67
PRINT PEEK(BYTE pm% + 40); PEEK(BYTE pm% + 24)
POKE BYTE pm% + 88, 9
PRINT PEEK(BYTE pm% + 88); m%(4, 1)
' A LOCAL array's address from one call read in the next.
last% = 0
Fill 1
Fill 2
SUB Fill n%
  IF n% = 2 THEN PRINT "before"; PEEK(BYTE last% + 8)
  LOCAL q%(3)
  IF n% = 1 THEN last% = PEEK(VARADDR q%())
  PRINT "in"; PEEK(BYTE last% + 8);
  POKE BYTE last% + 8, 10 * n%
  PRINT q%(1)
END SUB
PRINT PEEK(BYTE last% + 8)
