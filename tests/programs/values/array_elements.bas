' Array elements reached by every kind of index: literals, variables (also
' with fractions), built-in names, FUNCTIONs, nested elements, and a FUNCTION
' that erases the array while the index is worked out.
OPTION BASE 0
DIM a%(9), b(3), m(2, 2)
FOR k% = 0 TO 9: a%(k%) = k% * 10: NEXT
i% = 3: f = 2.5: g! = 3.5: PI2 = 1
PRINT a%(4); a%(i%); a%(f); a%(g!); a%(PI); a%(PI2); a%( i% ); a%(i% + 1)
b(1) = 2
PRINT a%(b(1)); a%(b(b(1) - 1) + 1); a%(Half%(8))
m(1, 2) = 7: j = 2
PRINT m(1, j); m(i% - 2, 2); m(1,2)
a%(i%) = a%(i%) + 1: a%(b(1)) = -5
PRINT a%(3); a%(2)
x = 1E1
PRINT a%(x - 1)
Try "PRINT a%(10)"
Try "PRINT a%(i% + 7)"
Try "PRINT a%(1, 2)"
Try "PRINT m(1)"
Try "a%(Gone%(1)) = 1"
Try "PRINT n%(1)"

FUNCTION Half%(v%)
  Half% = v% \ 2
END FUNCTION

FUNCTION Gone%(v%)
  ERASE a%
  Gone% = v%
END FUNCTION

SUB Try(c$)
  ON ERROR SKIP
  EXECUTE c$
  PRINT c$; " -> "; MM.ERRMSG$
END SUB
