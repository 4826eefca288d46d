OPTION BASE 1
TYPE cell
  v AS INTEGER
  s AS STRING LENGTH 3
END TYPE
TYPE holder
  vals(2) AS INTEGER
END TYPE
DIM grid(2, 2) AS cell = (1, "a", 2, "b", 3, "c", 4, "d")
PRINT grid(2, 1).v; grid(1, 2).s; GRID.V(2,2)
STRUCT PRINT grid()
PRINT STRUCT(SIZEOF holder); STRUCT(SIZEOF cell)
SUB work
  LOCAL c AS cell
  c.v = 5
  STRUCT PRINT c
END SUB
work
work
DIM h AS holder
h.vals(2) = 8
STRUCT PRINT h
ERASE h
ON ERROR SKIP : PRINT h.vals(2)
PRINT MM.ERRMSG$
