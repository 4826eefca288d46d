' LINE tells GRAPH and its arrays from a line's coordinates on every pass:
' a variable named GRAPH (or starting with it) is a coordinate, GRAPH
' written in any case takes the arrays, and a line's colour may be an
' element; the same errors on the same passes.
DIM INTEGER gx(2) = (0, 4, 8), gy(2) = (1, 1, 5), c%(5) = (RGB(RED), RGB(GREEN), RGB(BLUE), RGB(WHITE), RGB(YELLOW), RGB(CYAN))
graph = 2 : graphx = 3
FUNCTION Px$(x, y)
  LOCAL p = PIXEL(x, y)
  IF p = 0 THEN Px$ = "." ELSE Px$ = HEX$(p)
END FUNCTION
FOR pass% = 1 TO 3
  CLS
  LINE graph, 0, graph + pass%, 0, 1, c%(pass% MOD 6)
  LINE graphx, 2, graphx, 2 + pass%
  LINE GRAPH gx(), gy(), c%(3)
  line Graph gx(), gy() , RGB(BLUE)
  LINE GRAPH , 9, 9, 9
  PRINT pass%; " "; Px$(2, 0); " "; Px$(2 + pass%, 0); " "; Px$(3, 2 + pass%); " "; Px$(2, 1); " "; Px$(6, 3); " "; Px$(9, 9); " "; Px$(8, 9)
  ON ERROR SKIP : LINE GRAPH gx(), c%() : PRINT "  a: "; MM.ERRMSG$
  ON ERROR SKIP : LINE GRAPH gx() : PRINT "  b: "; MM.ERRMSG$
  ON ERROR SKIP : LINE GRAPH : PRINT "  c: "; MM.ERRMSG$
  ON ERROR SKIP : LINE graph : PRINT "  d: "; MM.ERRMSG$
  ON ERROR SKIP : LINE GRAPHS gx(), gy() : PRINT "  e: "; MM.ERRMSG$
NEXT
