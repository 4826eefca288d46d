' Each ELSEIF runs several times, so its later runs take the form its first
' run decoded: the branches, the calls and the errors must be the first run's.
calls% = 0
FOR i% = 1 TO 6
  IF i% = 1 THEN
    PRINT "one";
  ELSEIF i% = 2 THEN
    PRINT "two";
  ELSE IF counted%(i%) < 5 THEN
    PRINT "three-four";
  ElseIf "x" + CHR$(48 + i%) = "x5" Then
    PRINT "five";
  ELSE
    PRINT "more";
  END IF
  PRINT calls%
NEXT i%
' A condition that is a text, or has no THEN, fails each time it is reached
' by a jump; reached from the branch above it, it leaves the chain.
ON ERROR IGNORE
FOR i% = 1 TO 3
  IF i% = 2 THEN
    PRINT "branch"; i%
  ELSEIF MID$("abc", i%, 1) THEN
    PRINT "after text"; i%
  ENDIF
  PRINT MM.ERRMSG$
  ON ERROR IGNORE
NEXT i%
FOR i% = 1 TO 2
  IF i% = 0 THEN
    PRINT "none"
  ELSEIF i% > 0
    PRINT "no then"; i%
  ENDIF
  PRINT MM.ERRMSG$
  ON ERROR IGNORE
NEXT i%
ON ERROR ABORT
' An ELSEIF run by EXECUTE has no chain around it.
ON ERROR SKIP
EXECUTE "ELSEIF 1 THEN"
PRINT MM.ERRMSG$
' In a single-line IF it is refused on every run.
FOR i% = 1 TO 2
  ON ERROR SKIP
  IF i% THEN PRINT "part"; : ELSEIF 1 THEN
  PRINT MM.ERRMSG$
NEXT i%
FUNCTION counted%(v%)
  calls% = calls% + 1
  counted% = v%
END FUNCTION
