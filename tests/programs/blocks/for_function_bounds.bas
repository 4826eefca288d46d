' FOR loops whose bounds call the program's FUNCTIONs, entered many times:
' what a bound's FUNCTION changes, erases or raises is seen as it ran.
DIM e%(2)
calls% = 0
FOR r% = 1 TO 3
  t% = 0
  FOR k% = first%(r%) TO last%(r%) STEP stride%(r%)
    t% = t% + k%
  NEXT k%
  PRINT "sum"; t%;
  FOR k% = last%(r%) TO first%(r%) STEP -stride%(r%)
    PRINT k%;
  NEXT
  PRINT
NEXT r%
PRINT "calls"; calls%

' The limit's FUNCTION sets the loop variable before the start is stored.
FOR r% = 1 TO 2
  FOR k% = 1 TO setk%(3)
    PRINT k%;
  NEXT k%
NEXT r%
PRINT

' The loop variable is an element of an array the limit's FUNCTION makes again.
FOR r% = 1 TO 3
  FOR e%(1) = 1 TO remake%(r% + 1)
    PRINT e%(1);
  NEXT
  PRINT " of"; BOUND(e%())
NEXT r%

' The limit's FUNCTION makes new variables, and erases the loop variable.
FOR r% = 1 TO 3
  FOR q% = 1 TO makes%(r%)
    PRINT q%;
  NEXT q%
  PRINT
NEXT r%

' A SUB's LOCAL loop variable, whose limit's FUNCTION has a LOCAL of its name.
FOR r% = 1 TO 2
  counts r%
NEXT r%

' A loop in a single-line IF's part.
FOR r% = 1 TO 3
  t% = 0 : IF r% > 1 THEN FOR k% = 1 TO last%(r%) : t% = t% + 1 : NEXT k%
  PRINT "part"; t%
NEXT r%

' EVAL as a bound.
b$ = "2"
FOR r% = 1 TO 3
  FOR k% = 1 TO EVAL(b$)
    PRINT k%;
  NEXT k%
  b$ = b$ + "+1"
NEXT r%
PRINT

' An error in a bound's FUNCTION, ignored, then one that stops.
ON ERROR IGNORE
FOR r% = 1 TO 3
  FOR k% = 1 TO fails%(r%)
  NEXT k%
  PRINT "ignored"; r%; k%; MM.ERRNO <> 0
NEXT r%
ON ERROR ABORT
FOR r% = 1 TO 3
  FOR k% = 1 TO fails%(r%)
  NEXT k%
  PRINT "pass"; r%
NEXT r%
END

FUNCTION first%(v%)
  calls% = calls% + 1
  first% = v%
END FUNCTION

FUNCTION last%(v%)
  calls% = calls% + 1
  last% = v% * 3
END FUNCTION

FUNCTION stride%(v%)
  calls% = calls% + 1
  stride% = v%
END FUNCTION

FUNCTION setk%(v%)
  k% = 100
  setk% = v%
END FUNCTION

FUNCTION remake%(v%)
  ERASE e%
  DIM e%(v%)
  remake% = v%
END FUNCTION

FUNCTION makes%(v%)
  LOCAL n$ = "new" + STR$(v%)
  EXECUTE n$ + "% = " + STR$(v%)
  IF v% = 3 THEN ERASE q%
  makes% = v% + 1
END FUNCTION

SUB counts(v%)
  LOCAL q%
  FOR q% = 1 TO shadow%(v%)
    PRINT q%;
  NEXT q%
  PRINT " sub"; v%
END SUB

FUNCTION shadow%(v%)
  LOCAL q% = 50
  shadow% = v% + 1
END FUNCTION

FUNCTION fails%(v%)
  IF v% = 2 THEN ERROR "fails at" + STR$(v%)
  fails% = v%
END FUNCTION
