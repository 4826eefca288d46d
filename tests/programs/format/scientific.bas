' Floats far from 1 are written as a mantissa and a power of ten, on the
' console, through STR$ and in files; from 0.0001 up to below 1E15 they keep
' the full form, and integers always do. Each row: the number as written,
' PRINT of it and of its negative, then their STR$ forms.
DO
  READ t$
  IF t$ = "" THEN EXIT DO
  x = VAL(t$)
  PRINT t$; ":"; x; -x; " "; STR$(x); " "; STR$(-x)
LOOP
DATA "4.56E-8", "7.5E18", "1.5E-11", "6.02E-23", "0.00009999", "0.0000999999999999", "0.0001"
DATA "0.00012345678", "1234567.1", "0.5", "3300000", "999999999999999", "999999999999999.9", "1E15"
DATA "1.5E15", "123456789012345678901", "9.99999999999E20", "1.23456789012345E-100", "1E308"
DATA "4.9E-324", "0", ""
' Results of arithmetic, and a float beside integers of the same size.
PRINT SIN(PI); 1.5E-11 * -1; 1 / 3E20; 2 ^ 70
n% = 7.5E18 : y = 7.5E18 : PRINT 7500000000000000000; n%; y
PRINT STR$(&H7FFFFFFFFFFFFFFF); " "; STR$(1E400); " "; STR$(-1E400)
' STR$ pads by the digits before the point; its decimals form keeps its own rule.
PRINT "["; STR$(1.5E-11, 4); "]["; STR$(-7.5E18, 4); "]["; STR$(7.5E18, -4, 0); "]["; STR$(4.56E-8, 3, -2); "]"
OPEN "numbers.txt" FOR OUTPUT AS #1 : PRINT #1, 4.56E-8; -7.5E18; 0.25 : CLOSE #1
OPEN "numbers.txt" FOR INPUT AS #1 : LINE INPUT #1, a$ : CLOSE #1
PRINT "["; a$; "]"
