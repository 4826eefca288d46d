' An array parameter may take a built-in's name that the boards'
' documentation does not reserve: inside the routine it is the array, and
' outside it the built-in is still there.
DIM cells$(1, 2)
cells$(1, 2) = "inside"
show cells$()
PRINT BASE$(2, 5)
SUB show(base$())
  PRINT base$(1, 2)
END SUB
