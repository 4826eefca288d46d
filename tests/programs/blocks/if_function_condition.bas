' IFs whose conditions call the program's FUNCTIONs or EVAL, run many
' times: what the FUNCTION changes, erases or raises is seen as it ran.
DIM a%(3)
n% = 0 : m% = 0 : calls% = 0
FOR j% = 1 TO 6
  IF isodd%(j%) THEN n% = n% + 1 ELSE m% = m% + 1
NEXT j%
PRINT "odd"; n%; " even"; m%; " calls"; calls%

' A FUNCTION that sets the variable its THEN part prints.
FOR j% = 1 TO 3
  IF setk%(j% * 10) THEN PRINT "k ="; k%
NEXT j%

' Multi-line IF, ELSEIF and ELSE, each condition a FUNCTION.
FOR j% = 1 TO 4
  IF below%(j%, 2) THEN
    PRINT j%; " below 2"
  ELSEIF below%(j%, 4) THEN
    PRINT j%; " below 4"
  ELSE
    PRINT j%; " from 4"
  ENDIF
NEXT j%

' Single-line IFs inside another's part and after a colon.
FOR j% = 1 TO 4
  x% = j% : IF isodd%(x%) THEN PRINT x%; " odd" ELSE IF below%(x%, 3) THEN PRINT x%; " even below 3"
NEXT j%

' A FUNCTION whose own IFs are first read on a later pass.
FOR j% = 1 TO 4
  IF late%(j%) THEN PRINT "late"; j%
NEXT j%

' The condition's FUNCTION erases and makes again the array the part writes.
FOR j% = 1 TO 3
  IF remake%(j% + 3) THEN a%(j% + 3) = j% : PRINT "a%("; j% + 3; ") ="; a%(j% + 3); " of"; BOUND(a%())
NEXT j%

' Recursion through the condition.
PRINT "fib"; fib%(10)

' EVAL in a condition, its text changing between passes.
e$ = "j% * 3"
FOR j% = 1 TO 3
  IF EVAL(e$) > 4 THEN PRINT "eval"; j%; " big" ELSE PRINT "eval"; j%; " small"
  IF j% = 2 THEN e$ = "0"
NEXT j%

' An error inside the FUNCTION, skipped.
FOR j% = 1 TO 2
  ON ERROR SKIP 1
  IF fails%(j%) THEN PRINT "true"; j% ELSE PRINT "false"; j%
  PRINT "errno"; MM.ERRNO <> 0
NEXT j%

' TRACE shows the FUNCTION's lines between the IF's.
TRACE ON
FOR j% = 1 TO 2
  IF isodd%(j%) THEN n% = n% + 1
NEXT j%
TRACE OFF
PRINT

' A condition giving a text where a number is needed stops the program.
t$ = "1"
FOR j% = 1 TO 3
  IF EVAL(t$) THEN PRINT "pass"; j%
  IF j% = 2 THEN t$ = CHR$(34) + "three" + CHR$(34)
NEXT j%
END

FUNCTION isodd%(v%)
  calls% = calls% + 1
  isodd% = v% AND 1
END FUNCTION

FUNCTION setk%(v%)
  k% = v% + 1
  setk% = 1
END FUNCTION

FUNCTION below%(v%, limit%)
  below% = v% < limit%
END FUNCTION

FUNCTION late%(v%)
  late% = 0
  IF v% < 3 THEN EXIT FUNCTION
  IF isodd%(v%) THEN late% = 1 ELSE late% = 0
  IF late% THEN IF below%(v%, 9) THEN late% = 2
END FUNCTION

FUNCTION remake%(size%)
  ERASE a%
  DIM a%(size%)
  remake% = 1
END FUNCTION

FUNCTION fib%(v%)
  IF below%(v%, 2) THEN
    fib% = v%
  ELSE
    fib% = fib%(v% - 1) + fib%(v% - 2)
  ENDIF
END FUNCTION

FUNCTION fails%(v%)
  IF v% = 2 THEN ERROR "fails at" + STR$(v%)
  fails% = 1
END FUNCTION
