' Each LONGSTRING APPEND and PRINT runs several times, so its later runs take
' the form its first run decoded: the texts, the files and the errors must be
' the first run's.
DIM s%(4), w$(2) = ("ab", "cd", "ef")
a$ = "xy"
FOR pass% = 1 TO 3
  LONGSTRING APPEND s%(), "<"
  LONGSTRING APPEND s%(), a$
  LONGSTRING APPEND s%(), w$(pass% - 1)
  LONGSTRING APPEND s%(), CHR$(48 + pass%) + ">"
  LONGSTRING PRINT s%();
  PRINT " ";
  LONGSTRING PRINT s%()
  a$ = a$ + "z"
NEXT pass%
' A number, a long string that outgrows its array, an array of another shape
' or one erased: the same error on every run.
ON ERROR IGNORE
FOR pass% = 1 TO 2
  LONGSTRING APPEND s%(), pass%
  PRINT MM.ERRMSG$
  LONGSTRING APPEND s%(), "12345678901234567890"
  PRINT MM.ERRMSG$
  LONGSTRING APPEND t%(), "a"
  PRINT MM.ERRMSG$
  DIM u(3)
  LONGSTRING PRINT u()
  PRINT MM.ERRMSG$
  ERASE u
  ON ERROR IGNORE
NEXT pass%
' A FUNCTION in the text that erases the array: the append finds it gone.
DIM g%(4)
FOR pass% = 1 TO 2
  LONGSTRING APPEND g%(), Gone$()
  PRINT MM.ERRMSG$
  DIM g%(4)
  ON ERROR IGNORE
NEXT pass%
ON ERROR ABORT
' Files: a literal number, an expression, a number not open.
OPEN "ls.txt" FOR OUTPUT AS #1
f% = 1
FOR pass% = 1 TO 2
  LONGSTRING PRINT #1, s%()
  LONGSTRING PRINT #f%, s%();
  ON ERROR SKIP
  LONGSTRING PRINT #f% + 1, s%()
  PRINT MM.ERRMSG$
NEXT pass%
CLOSE #1
OPEN "ls.txt" FOR INPUT AS #1
DO WHILE NOT EOF(#1)
  LINE INPUT #1, l$
  PRINT "file: "; l$
LOOP
CLOSE #1
' A LOCAL long string of a SUB called again and again, and at two depths.
Local3 2
Local3 1
' EXECUTE and a single-line IF's part.
LONGSTRING CLEAR s%()
FOR pass% = 1 TO 2
  EXECUTE "LONGSTRING APPEND s%(), CHR$(101)"
  IF pass% THEN LONGSTRING APPEND s%(), "i" : LONGSTRING PRINT s%()
NEXT pass%
END
FUNCTION Gone$()
  ERASE g%
  Gone$ = "q"
END FUNCTION
SUB Local3(depth%)
  LOCAL k%, m%(3)
  FOR k% = 1 TO 2
    LONGSTRING APPEND m%(), STR$(depth%)
  NEXT k%
  IF depth% > 1 THEN Local3 depth% - 1
  LONGSTRING PRINT m%()
END SUB
