' Sums of variables worked out in loops: integer overflow into floats,
' MOD and \ of whole and fractional floats, huge floats, negative operands,
' comparisons of integers with floats, and division by zero last.
big% = 9223372036854775807
FOR k% = 0 TO 2 : PRINT big% - k% + 1; -big% - k% - 1 : NEXT
FOR k% = 1 TO 3 : PRINT big% * k%; big% \ -k%; (-big% - 1) \ -k%; (-big% - 1) MOD -k% : NEXT
DIM v(7)
v(0) = 7 : v(1) = -7 : v(2) = 7.5 : v(3) = -7.5 : v(4) = 2.5 : v(5) = 1E300 : v(6) = 9.3E18 : v(7) = -2.5
FOR i = 0 TO 7
  FOR j = 0 TO 7
    a = v(i) : b = v(j)
    PRINT a MOD b; a \ b; a AND b; a OR 3; a XOR b;
  NEXT
  PRINT
NEXT
n% = 9007199254740993
f = 9007199254740992
FOR k% = 0 TO 1 : PRINT n% + k% > f; n% - k% = f; f < n% - k%; n% <= f + k% : NEXT
nan = 1E308 * 10 - 1E308 * 10
PRINT nan = nan; nan <> nan; nan < 1; 1 > nan; NOT nan; NOT 0.0; - -3; -(big% + 0)
FOR k% = 1 TO 3 : PRINT 1 / (k% - 2) : NEXT
PRINT "not reached"
