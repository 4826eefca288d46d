' the size variable of INSTR may be new
PRINT INSTR("xaay", "a\+", n), n
PRINT INSTR("abc", "b", m$)
