' LIST VARIABLES: the exact lines, sorted, array elements left out; the
' DIM and CONST statements declare their names when the run reaches them.
LIST VARIABLES
DIM INTEGER grid(10, 5)
CONST limit = 2.5
name$ = "Ann"
DIM vals(2) = (1, 2, 3)
SUB show(a)
  LOCAL t$ = "x"
  LIST VARIABLES
END SUB
show 7
