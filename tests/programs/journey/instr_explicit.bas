OPTION EXPLICIT
SUB Show(a)
  PRINT a
END SUB
DIM k
PRINT INSTR("xaay", "a\+", k), k
PRINT INSTR("xaay", "a\+", fresh)
