' NEXT with several names, NEXT in single-line IF parts and FOR of an
' element, each run many times over: the loops step as the first time.
FOR r% = 1 TO 3
  FOR i% = 1 TO 2
    FOR j% = i% TO 2
      PRINT i% * 10 + j%;
  NEXT j%, i%
  PRINT
NEXT r%
FOR r% = 1 TO 3 : FOR i% = 1 TO 3 : PRINT i%; : NEXT i%, r% : PRINT
FOR r% = 1 TO 2
  FOR i% = 1 TO 4
    IF i% MOD 2 THEN NEXT i% ELSE PRINT "even"; i%;
  NEXT
  PRINT
NEXT
DIM a%(3)
FOR r% = 1 TO 3
  FOR a%(r%) = 1 TO r%
    FOR k% = 1 TO 2
  NEXT k%, a%(r%)
  PRINT a%(r%);
NEXT r%
PRINT
Nest 2
PRINT
' A name a loop's end reaches only later: its error waits until then.
FOR r% = 1 TO 3
  FOR i% = 1 TO 2
    ON ERROR SKIP
  NEXT i%, nothing%
  PRINT "r"; r%; MM.ERRNO; " "; MM.ERRMSG$
NEXT r%
FOR r% = 1 TO 2
  FOR i% = 1 TO 2
  NEXT i%, r% +

SUB Nest(d%)
  LOCAL i%, j%
  FOR i% = 1 TO 2
    FOR j% = 1 TO 2
      PRINT d% * 100 + i% * 10 + j%;
      IF d% > 1 AND i% = 2 AND j% = 1 THEN Nest d% - 1
  NEXT j%, i%
END SUB
