' A recursion whose levels other routines take in turn: each routine's
' LOCALs start empty at every call and keep apart from the other's of the
' same name, strings and arrays too, and a STATIC beside them goes on.
OPTION EXPLICIT
DIM total% = 0
SUB walk(d%)
  LOCAL k%, s$, a%(3)
  PRINT "walk"; d%; " k="; k%; " s=["; s$; "] a="; a%(1) + a%(3)
  k% = d% * 10 : s$ = "w" + STR$(d%) : a%(1) = d% : a%(3) = 2 * d%
  IF d% < 3 THEN walk(d% + 1)
  other(d%)
  PRINT "back"; d%; k%; " "; s$; a%(1); a%(3); twice%(d%)
END SUB
SUB other(n%)
  LOCAL k%, s$
  STATIC calls%
  calls% = calls% + 1
  PRINT "  other"; n%; " k="; k%; " s=["; s$; "] calls="; calls%
  k% = -n% : s$ = "o"
  total% = total% + k%
END SUB
FUNCTION twice%(v%)
  LOCAL t%
  t% = t% + 2 * v%
  twice% = t%
END FUNCTION
DIM j%
FOR j% = 1 TO 3
  walk(1)
  other(99)
NEXT j%
PRINT "total"; total%
' The same routine at a level where a FUNCTION with a LOCAL array ran between
SUB deep(d%)
  LOCAL x!, b$(2) LENGTH 5
  x! = x! + d% / 2 : b$(2) = b$(2) + "z"
  IF d% > 0 THEN deep(d% - 1) ELSE PRINT "bottom"; x!; " "; b$(2); fill%(4)
  PRINT "deep"; d%; x!; " "; b$(2); fill%(d%)
END SUB
FUNCTION fill%(n%)
  LOCAL c%(4), i%
  FOR i% = 0 TO n% : c%(i%) = c%(i%) + i% : NEXT
  fill% = c%(n%)
END FUNCTION
deep(2) : deep(2)
