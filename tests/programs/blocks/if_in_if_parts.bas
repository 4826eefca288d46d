' Single-line IFs inside the parts of others, each met many times: the
' inner IF's condition, its parts of several pieces, a jump out of it and a
' GOSUB that returns into the rest of its part.
FOR i% = 1 TO 8
  IF i% > 2 THEN IF i% MOD 2 THEN PRINT "odd"; i%; : n% = n% + 1 ELSE PRINT "even"; i%;
  IF i% < 7 THEN PRINT ","; : IF i% = 4 THEN GOSUB four : PRINT "back"; : IF i% > 0 THEN INC n%, 100
  IF i% >= 7 THEN PRINT "high"; ELSE IF i% = 5 THEN GOTO skip ELSE IF i% = 6 THEN PRINT "six";
  PRINT "|";
  skip:
NEXT i%
PRINT
PRINT "n"; n%
' The inner condition fails on one pass.
DIM d%(2) = (1, 0, 4)
FOR k% = 0 TO 2
  ON ERROR SKIP
  IF k% >= 0 THEN IF 8 \ d%(k%) > 1 THEN PRINT "big"; k% ELSE PRINT "small"; k%
  IF MM.ERRNO THEN PRINT MM.ERRMSG$
NEXT k%
' A variable the inner condition names is made after the first run.
FOR k% = 1 TO 3
  IF k% = 2 THEN made% = 5
  IF k% > 0 THEN IF made% THEN PRINT "made"; made% ELSE PRINT "not yet"
NEXT k%
' A SUB whose LOCAL shadows the global the inner condition reads.
FOR k% = 1 TO 2 : inner k% : NEXT k%
END
four:
  PRINT "four";
RETURN
SUB inner n%
  LOCAL made%
  made% = n% - 1
  IF n% > 0 THEN IF made% THEN PRINT "local"; made% ELSE PRINT "local zero"
END SUB
