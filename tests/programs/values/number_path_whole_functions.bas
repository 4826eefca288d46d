' ABS, INT, FIX, CINT and SGN of integer sums and elements give integers
' (exact past a float's digits), ABS of the most negative integer a float;
' each line runs twice, the second time as it was decoded the first.
DIM x%(3), y%(3), f(3)
x%(0) = 5 : x%(1) = 80 : x%(2) = -4611686018427387904 : x%(3) = -9223372036854775807
y%(0) = -7 : y%(1) = 0 : y%(2) = 9 : y%(3) = 4611686018427387903
f(0) = -2.5 : f(1) = 2.5 : f(2) = -0.4 : f(3) = 7.75
xi% = 43 : big% = 9007199254740993 : hits% = 0
FOR pass% = 1 TO 2
  FOR j% = 0 TO 2
    IF ABS(xi% - x%(j%)) < 40 THEN hits% = hits% + 1
    k% = INT(xi% / 3) + ABS(y%(j%))
    PRINT k%; ABS(x%(j%) - 1); SGN(y%(j%) - 1) * 10; INT(y%(j%) + big%); FIX(x%(j%) * 2 + 1)
    PRINT CINT(y%(j%) - big%); ABS(f(j%)) + 1; INT(f(j%) * 3); FIX(f(j%)); CINT(f(j%)); SGN(f(j%)) - 1
    PRINT MAX(ABS(x%(j%) - xi%), 4) + 0; ABS(-ABS(y%(j%))) - 0; SQR(ABS(y%(j%) * 4)) + ABS(big% - 1)
  NEXT
  PRINT hits%; ABS(x%(3) - 1); ABS(x%(3) - 1) - 1; ABS(y%(3) + y%(3) + 1) - 1
NEXT
' The same of a FUNCTION's integer result, which the general path works out.
FOR j% = 0 TO 3
  PRINT ABS(el%(j%)) + 0; SGN(el%(j%)) * 2; INT(el%(j%) + 1); FIX(-el%(j%)); CINT(el%(j%) - 1); ABS(el%(j%) - 1)
NEXT
' A function's domain error from an element's sum stops the run.
FOR j% = 2 TO 0 STEP -1
  PRINT SQR(y%(j%) + 2); LOG(ABS(y%(j%)))
NEXT
FUNCTION el%(k%)
  el% = x%(k%)
END FUNCTION
