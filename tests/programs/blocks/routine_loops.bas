PRINT "a"
SUB t
  FOR i = 1 TO 3
  NEXT
END SUB
PRINT "b"
TYPE pt
  x AS INTEGER
END TYPE
' the SUB's FOR of the global i gets its own frame
FOR i = 1 TO 2
  t
  PRINT i;
NEXT
PRINT
FUNCTION f(n)
  LOCAL i, s
  FOR i = 1 TO n
    s = s + i
    IF i = 2 THEN
      IF n > 1 THEN s = s + f(n - 1)
    ENDIF
  NEXT
  f = s
END FUNCTION
PRINT f(4)
CALL t
PRINT i
