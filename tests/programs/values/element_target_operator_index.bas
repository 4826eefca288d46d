' Element targets whose index is one operator on two plain numbers, stored
' again and again: sums, differences and products of integer variables and
' constants, float variables, two dimensions, text elements, then an index
' past the array's bound stopping the run.
DIM a%(10), s$(10), g(4, 4), t$(3, 3)
FOR pass% = 1 TO 2
  FOR i% = 0 TO 4
    a%(i% + 1) = i% * 10 + pass% : a%(9 - i%) = -i% : s$(i% * 2) = STR$(i%) + "x"
    g(i%, 4 - i%) = i% / 2 : t$(i% - 1 + 1 - (i% > 3), 3 - (i% MOD 4)) = "t" + STR$(i%)
  NEXT
  FOR f = 0.5 TO 2 STEP 0.5
    a%(f + 5) = f * 100 : s$(f * 3) = "f" + STR$(f)
  NEXT
  j% = 2 : k% = 3
  a%(j% * k%) = 66 : a%(k% - j%) = a%(k% - j%) + 1000 : s$(k% + j%) = s$(k% + j%) + "+"
  FOR i% = 0 TO 10 : PRINT a%(i%); : NEXT : PRINT
  FOR i% = 0 TO 10 : PRINT s$(i%); " "; : NEXT : PRINT
  FOR i% = 0 TO 4 : PRINT g(i%, 4 - i%); t$(i% MOD 4, 3 - (i% MOD 4)); : NEXT : PRINT
NEXT
big% = 9223372036854775807
a%(big% - 9223372036854775800) = 7 : PRINT a%(7)
FOR i% = 8 TO 12
  a%(i% + 1) = i% : PRINT a%(i% + 1);
NEXT
