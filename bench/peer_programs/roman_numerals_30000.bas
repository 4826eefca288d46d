' Roman numerals both ways: each number written out digit by digit from
' tables looked up by the digit, then read back through a table of the
' letters' values looked up by their codes; a checksum of both.
DIM ones$(9), tens$(9), hund$(9), thou$(3)
DIM v%(26)
FOR k% = 0 TO 9
  READ ones$(k%), tens$(k%), hund$(k%)
NEXT k%
thou$(0) = "" : thou$(1) = "M" : thou$(2) = "MM" : thou$(3) = "MMM"
v%(ASC("I") - 64) = 1 : v%(ASC("V") - 64) = 5 : v%(ASC("X") - 64) = 10
v%(ASC("L") - 64) = 50 : v%(ASC("C") - 64) = 100 : v%(ASC("D") - 64) = 500
v%(ASC("M") - 64) = 1000
c% = 0 : bad% = 0
FOR n% = 1 TO 30000
  m% = n% MOD 3999 + 1
  d$ = RIGHT$("000" + STR$(m%), 4)
  r$ = thou$(VAL(LEFT$(d$, 1))) + hund$(VAL(MID$(d$, 2, 1)))
  r$ = r$ + tens$(VAL(MID$(d$, 3, 1))) + ones$(VAL(MID$(d$, 4, 1)))
  t% = 0
  FOR k% = 1 TO LEN(r$)
    a% = v%(ASC(MID$(r$, k%, 1)) - 64)
    IF k% < LEN(r$) THEN b% = v%(ASC(MID$(r$, k% + 1, 1)) - 64) ELSE b% = 0
    IF a% < b% THEN t% = t% - a% ELSE t% = t% + a%
  NEXT k%
  IF t% <> m% THEN bad% = bad% + 1
  c% = (c% * 31 + t% + LEN(r$)) MOD 1000003
NEXT n%
PRINT c% + bad%
DATA "", "", "", "I", "X", "C", "II", "XX", "CC", "III", "XXX", "CCC", "IV", "XL", "CD"
DATA "V", "L", "D", "VI", "LX", "DC", "VII", "LXX", "DCC", "VIII", "LXXX", "DCCC", "IX", "XC", "CM"
