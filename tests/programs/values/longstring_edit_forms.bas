' The LONGSTRING sub-commands that change the destination, each run more
' than once, with numbers given as constants, variables and FUNCTION calls,
' the source the destination itself, and the refusals the program sees.
DIM s%(10), t%(10), u%(1), r(3)
LONGSTRING APPEND s%(), "The Quick Brown Fox"
FOR k% = 1 TO 2
  LONGSTRING COPY t%(), s%()
  LONGSTRING CONCAT t%(), s%()
  PRINT LGETSTR$(t%(), 1, LLEN(t%()))
  LONGSTRING LEFT t%(), s%(), k% + 2
  PRINT "left "; LGETSTR$(t%(), 1, LLEN(t%()))
  LONGSTRING RIGHT t%(), s%(), twice%(k%)
  PRINT "right "; LGETSTR$(t%(), 1, LLEN(t%()))
  LONGSTRING MID t%(), s%(), 5 + k%, 5
  PRINT "mid "; LGETSTR$(t%(), 1, LLEN(t%()))
  LONGSTRING MID t%(), s%(), 11 + k%
  PRINT "mid to the end "; LGETSTR$(t%(), 1, LLEN(t%()))
  LONGSTRING MID t%(), t%(), 2, 3 - k%
  PRINT "mid of itself "; LGETSTR$(t%(), 1, LLEN(t%())); LLEN(t%())
  LONGSTRING UCASE t%()
  LONGSTRING COPY t%(), s%()
  LONGSTRING LCASE t%()
  PRINT "lower "; LGETSTR$(t%(), 1, LLEN(t%()))
  LONGSTRING UCASE t%()
  PRINT "upper "; LGETSTR$(t%(), 1, LLEN(t%()))
  LONGSTRING TRIM t%(), k%
  PRINT "trim "; LGETSTR$(t%(), 1, LLEN(t%()))
  LONGSTRING RESIZE t%(), 4.5 + k%
  PRINT "resize "; LGETSTR$(t%(), 1, LLEN(t%())); LLEN(t%())
  LONGSTRING RESIZE t%(), 8
  PRINT "longer "; LLEN(t%()); LGETBYTE(t%(), 7)
  LONGSTRING SETBYTE t%(), k%, 48 + k%
  PRINT "setbyte "; LGETSTR$(t%(), 1, 3)
  LONGSTRING RESIZE t%(), -3
  PRINT "resize below 0"; LLEN(t%())
  LONGSTRING CLEAR t%()
  PRINT "clear"; LLEN(t%())
NEXT k%
FOR k% = 1 TO 2
  ON ERROR SKIP
  LONGSTRING SETBYTE s%(), 30 * k%, 65
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING SETBYTE s%(), k%, 255 + k%
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING MID t%(), s%(), k% - 2, 3
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING COPY u%(), s%()
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING RESIZE u%(), 20 * k%
  PRINT MM.ERRMSG$; LLEN(u%())
  ON ERROR SKIP
  LONGSTRING COPY r(), s%()
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING LEFT t%(), nothere%(), 3
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING TRIM t%(), "two"
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING CLEAR t%(), 3
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  LONGSTRING LEFT t%(), s%()
  PRINT MM.ERRMSG$
NEXT k%
IF 1 THEN LONGSTRING LEFT t%(), s%(), 3 : PRINT "in a part "; LGETSTR$(t%(), 1, LLEN(t%()))
EXECUTE "LONGSTRING RIGHT t%(), s%(), 3"
PRINT "executed "; LGETSTR$(t%(), 1, LLEN(t%()))
'' The destination made again smaller between two runs of the same COPY.
DIM v%(10)
FOR k% = 1 TO 2
  ON ERROR SKIP
  LONGSTRING COPY v%(), s%()
  PRINT "copy"; LLEN(v%()); " "; MM.ERRMSG$
  ERASE v%
  DIM v%(1)
NEXT k%
' A FUNCTION among the numbers that erases the destination.
ON ERROR SKIP
LONGSTRING TRIM t%(), gone%()
PRINT MM.ERRMSG$
FUNCTION twice%(k%)
  twice% = 2 * k%
END FUNCTION
FUNCTION gone%()
  ERASE t%
  gone% = 1
END FUNCTION
