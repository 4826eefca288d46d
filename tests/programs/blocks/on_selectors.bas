' ON's selector rounded as the boards round it, integer or float, inside
' the list, outside it, and beyond what a float holds exactly
DIM s(10)
s(1) = 1 : s(2) = 1.5 : s(3) = 2.4999 : s(4) = 2.5 : s(5) = 0.4 : s(6) = -1
s(7) = 9007199254740993 : s(8) = 4 : s(9) = 0.5 : s(10) = 3.5
FOR i% = 1 TO 10
  k% = s(i%)
  PRINT i%; ":";
  ON s(i%) GOTO one, two, three
  PRINT " none";
  GOTO done
one: PRINT " one"; : GOTO done
two: PRINT " two"; : GOTO done
three: PRINT " three";
done:
  ON k% GOSUB sone, stwo, sthree
  PRINT
NEXT
k% = 9007199254740993
ON k% GOTO one
PRINT "past"
END
sone: PRINT " s1"; : RETURN
stwo: PRINT " s2"; : RETURN
sthree: PRINT " s3"; : RETURN
