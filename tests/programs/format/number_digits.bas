' Numbers show at most 15 significant digits: no binary noise past them,
' and what fits in 15 digits keeps its ten decimals.
PRINT 1234567.1
PRINT 3000000 * 1.1
PRINT -1234567.1; " "; STR$(7654321.3)
x = 0 : FOR i = 1 TO 10 : x = x + 100000.1 : NEXT : PRINT x
PRINT 0.1 + 0.2; 1 / 3; 12345.123456789; 123456.1234567891
