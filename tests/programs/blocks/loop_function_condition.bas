' DO, LOOP, WHILE and ELSEIF conditions that call the program's FUNCTIONs or
' EVAL, run many times: what the FUNCTION changes or raises is seen as it ran.
calls% = 0
FOR r% = 1 TO 3
  k% = 0
  DO WHILE below%(k%, r%)
    k% = k% + 1
  LOOP
  PRINT "do while"; k%;
  k% = 0
  DO UNTIL reached%(k%, r%)
    k% = k% + 1
  LOOP
  PRINT " do until"; k%;
  k% = 0
  DO
    k% = k% + 1
  LOOP WHILE below%(k%, r%)
  PRINT " loop while"; k%;
  k% = 0
  DO
    k% = k% + 1
  LOOP UNTIL reached%(k%, r%)
  PRINT " loop until"; k%;
  k% = 0
  WHILE below%(k%, r%)
    k% = k% + 1
  WEND
  PRINT " while"; k%
NEXT r%
PRINT "calls"; calls%

' The FUNCTION moves the loop's own counter.
k% = 0
DO WHILE bump%() < 5
  PRINT k%;
LOOP
PRINT

' A loop in a single-line IF's part.
FOR r% = 1 TO 3
  k% = 0 : IF r% > 1 THEN DO WHILE below%(k%, r%) : k% = k% + 1 : LOOP
  PRINT "part"; k%
NEXT r%

' ELSEIF conditions, one a FUNCTION, one EVAL.
e$ = "j% > 2"
FOR j% = 1 TO 4
  IF j% = 1 THEN
    PRINT j%; " first"
  ELSEIF below%(j%, 3) THEN
    PRINT j%; " below 3"
  ELSEIF EVAL(e$) AND j% < 4 THEN
    PRINT j%; " eval"
  ELSE
    PRINT j%; " last"
  ENDIF
NEXT j%

' An error inside the condition's FUNCTION, ignored, then one that stops.
ON ERROR IGNORE
FOR r% = 1 TO 4
  k% = 0
  DO WHILE fails%(k%, r%)
    k% = k% + 1
  LOOP
  PRINT "ignored"; r%; k%; MM.ERRNO <> 0
NEXT r%
ON ERROR ABORT
k% = 0
DO
  k% = k% + 1
LOOP WHILE fails%(k%, 9)
END

FUNCTION below%(v%, limit%)
  calls% = calls% + 1
  below% = v% < limit%
END FUNCTION

FUNCTION reached%(v%, limit%)
  reached% = NOT below%(v%, limit%)
END FUNCTION

FUNCTION bump%()
  k% = k% + 2
  bump% = k%
END FUNCTION

FUNCTION fails%(v%, limit%)
  IF v% = 2 THEN ERROR "fails at" + STR$(v%)
  fails% = v% < limit%
END FUNCTION
