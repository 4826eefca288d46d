DIM s%(10)
LONGSTRING APPEND s%(), "abcdef"
LMID(s%(), 2) = "XY"
PRINT LGETSTR$(s%(), 1, LLEN(s%()))
LMID(s%(), 2, 1) = "Q"
PRINT LGETSTR$(s%(), 1, LLEN(s%()))
LMID(s%(), 9) = "Z"
