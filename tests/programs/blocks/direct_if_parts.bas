' Single-line IF parts that run as one plain piece: an assignment, a GOSUB
' or a GOTO, met many times, with what they name changing under them.
a% = 0 : b% = 0 : g% = 0
FOR i% = 1 TO 6
  IF i% MOD 2 = 0 THEN a% = a% + i% ELSE b% = b% + i%
  IF i% < 3 THEN GOSUB bump ELSE GOSUB bump2
  IF i% = 5 THEN GOTO five
  PRINT "i"; i%;
  five:
NEXT i%
PRINT
PRINT a%, b%, g%
' A SUB whose LOCAL shadows the global the part assigns.
FOR k% = 1 TO 3 : Shadow k% : NEXT k%
PRINT "global a%"; a%
' A GOTO out of a SELECT CASE block, many times: the selector goes with it.
FOR k% = 1 TO 4
  SELECT CASE k%
    CASE 1, 3
      IF k% > 0 THEN GOTO out
    CASE ELSE
      PRINT "case"; k%;
  END SELECT
  out:
NEXT k%
PRINT
' An element target whose index passes the end on the fourth time round.
DIM e%(3)
ON ERROR IGNORE
FOR k% = 1 TO 5
  IF k% > 0 THEN e%(k%) = k% * 10
NEXT k%
ON ERROR ABORT
PRINT MM.ERRNO; e%(1); e%(2); e%(3)
' ERASE and DIM again between runs of the same part.
FOR r% = 1 TO 2
  DIM z%(2)
  FOR k% = 0 TO 2
    IF k% >= 0 THEN z%(k%) = r% * 100 + k%
  NEXT k%
  PRINT z%(0); z%(1); z%(2)
  ERASE z%
NEXT r%
' A plain variable made later than the part first ran.
FOR k% = 1 TO 3
  IF k% = 2 THEN late% = 7
  IF k% > 1 THEN PRINT "late"; late%
NEXT k%
END
bump:
  g% = g% + 1
RETURN
bump2:
  g% = g% + 10
RETURN
SUB Shadow n%
  LOCAL a%
  FOR j% = 1 TO n%
    IF j% > 0 THEN a% = a% + j%
  NEXT j%
  PRINT "local a%"; a%
END SUB
