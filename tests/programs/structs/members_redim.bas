' The same member statements run while the structure array they name is
' erased and made again with other bounds, and while a routine's own
' structure array of the name stands for it: each run finds the array
' that stands now.
TYPE cell
  v AS INTEGER
  s AS STRING LENGTH 3
END TYPE
FOR size% = 4 TO 2 STEP -1
  DIM c(size%) AS cell
  FOR i% = 0 TO 4
    ON ERROR SKIP : c(i%).v = i% * size%
    ON ERROR SKIP : c(i%).s = STR$(i%)
    ON ERROR SKIP : PRINT c(i%).v + 1; c(i%).s; " ";
    IF MM.ERRNO THEN PRINT "("; MM.ERRMSG$; ") ";
  NEXT i%
  PRINT
  show 1
  PRINT c(1).v
  ERASE c
NEXT size%

' A structure array of the routine's own hides the program's.
SUB show(k%)
  LOCAL c(2) AS cell
  FOR i% = 0 TO 2 : c(i%).v = 100 + i% : NEXT i%
  PRINT c(k%).v; c(k% + 1).v * 2
END SUB
