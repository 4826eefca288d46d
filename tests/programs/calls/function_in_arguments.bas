' A FUNCTION's argument that calls a FUNCTION: the arguments are worked out
' in order at every call, each seeing what the ones before it changed.
DIM a%(2)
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
FUNCTION Drop(n%)
  IF n% = 3 THEN ERASE a%
  Drop = n%
END FUNCTION
FUNCTION Size(n, v%())
  Size = n + BOUND(v%())
END FUNCTION
g% = 0
FOR i% = 1 TO 3
  PRINT Sum3(Note(i%), g%, Note(g%)); g%
  PRINT Twice$(Twice$(STR$(i%))); Depth(i%)
NEXT i%
ON ERROR IGNORE
FOR i% = 1 TO 3
  r = Size(Drop(i%), a%())
  PRINT i%; r; " "; MM.ERRMSG$
NEXT i%
