' A library may hold no more characters than a program (1048576). LIBRARY
' LOAD of a list that names one file many times is refused as soon as the
' whole would pass that, before anything is written; LIBRARY DISK LOAD of a
' file larger than that likewise. The library stays as it was.
OPEN "part.bas" FOR OUTPUT AS #1
FOR i = 1 TO 10000
  PRINT #1, "PRINT 123456789012345678901234567890"
NEXT
CLOSE #1
OPEN "whole.bas" FOR OUTPUT AS #1
FOR i = 1 TO 30000
  PRINT #1, "PRINT 123456789012345678901234567890"
NEXT
CLOSE #1
ON ERROR SKIP
LIBRARY LOAD "part", "part", "part", "part", "part"
PRINT MM.ERRMSG$
ON ERROR SKIP
LIBRARY DISK LOAD "whole.bas"
PRINT MM.ERRMSG$
LIBRARY LIST
