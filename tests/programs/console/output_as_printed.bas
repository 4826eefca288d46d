' The runner's output is what the program printed: a line longer than a
' console row is one line whether one PRINT or many made it, and carriage
' returns and backspaces reach the output as they were printed.
a$ = STRING$(200, "x")
FOR i = 1 TO 10
  PRINT a$;
NEXT
PRINT
PRINT a$; a$; a$; a$; a$; a$; a$; a$; a$; a$; "!"
PRINT "abc"; CHR$(13); "X"
PRINT "12345" + CHR$(8) + CHR$(8) + "ab"
PRINT "cr"; CHR$(13);
PRINT "lf"
PRINT STRING$(200, "y"); STRING$(200, "y"); STRING$(200, "y"); STRING$(200, "y"); STRING$(200, "y"); STRING$(24, "y")
PRINT "end"
