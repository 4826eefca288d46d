' A FUNCTION's argument that calls a FUNCTION: the arguments are worked out
' in order at every call, each seeing what the ones before it changed.
FUNCTION Note(n%)
  PRINT "<"; n%; ">";
  INC g%, n%
  Note = n% * 10
END FUNCTION
FUNCTION Sum3(x, y, z)
  Sum3 = x + y + z
END FUNCTION
FUNCTION Twice$(s$)
  Twice$ = s$ + s$
END FUNCTION
FUNCTION Depth(n%)
  IF n% <= 0 THEN Depth = 0 ELSE Depth = 1 + Depth(Depth(n% - 1))
END FUNCTION
g% = 0
FOR i% = 1 TO 3
  PRINT Sum3(Note(i%), g%, Note(g%)); g%
  PRINT Sum3(Note(i%), g% + 0, Note(g%)); g%
  PRINT Twice$(Twice$(STR$(i%))); Depth(i%)
NEXT i%
