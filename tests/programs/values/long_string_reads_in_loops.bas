' LLEN( ) and LGETBYTE( ) of long strings met again in loops: the bytes as
' they are on each pass, the string grown, an array made again bigger, a
' LOCAL array of the same name in a SUB, a byte number worked out by a
' FUNCTION that changes the string, and the errors of a byte outside the
' string, an array not declared, an array of the wrong shape and a number
' that is none, met on each run.
DIM s%(4), f(3)
LONGSTRING APPEND s%(), "abc"
FOR i% = 1 TO 3
  PRINT LLEN(s%()); LGETBYTE(s%(), i% - 1); LGETBYTE(s%(), LLEN(s%()) - 1)
  LONGSTRING APPEND s%(), CHR$(64 + i%)
  IF i% = 2 THEN ERASE s% : DIM s%(8) : LONGSTRING APPEND s%(), "xyz"
  PRINT LGETBYTE(s%(), grow%() - 1); LLEN(s%()); : inner i%
  ON ERROR SKIP : x = LGETBYTE(s%(), 40 + i%)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = LGETBYTE(s%(), -i%)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = LLEN(none%())
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = LGETBYTE(f(), 1)
  PRINT MM.ERRMSG$
  ON ERROR SKIP : x = LGETBYTE(s%(), "one")
  PRINT MM.ERRMSG$
NEXT i%

FUNCTION grow%()
  LONGSTRING APPEND s%(), "!"
  grow% = LLEN(s%())
END FUNCTION

SUB inner n%
  LOCAL s%(2)
  LONGSTRING APPEND s%(), STR$(n%)
  PRINT LLEN(s%()); LGETBYTE(s%(), 0)
END SUB
