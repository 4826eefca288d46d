' long string sources and PRINT's array, run again and again: kept at their
' place, found again when the array is erased, made again or re-dimensioned
DIM s%(10), t%(10), u%(3)
LONGSTRING APPEND s%(), "the quick brown fox"
FOR i = 1 TO 6
  LONGSTRING COPY t%(), s%()
  LONGSTRING CONCAT t%(), s%()
  LONGSTRING PRINT t%()
  LONGSTRING LEFT t%(), s%(), i
  LONGSTRING PRINT t%();
  LONGSTRING RIGHT t%(), s%(), i : PRINT " ";
  LONGSTRING PRINT t%();
  LONGSTRING MID t%(), s%(), i, 3 : PRINT " ";
  LONGSTRING PRINT t%()
  IF i = 2 THEN ERASE s% : DIM s%(20) : LONGSTRING APPEND s%(), "jumps over the lazy dog"
  IF i = 4 THEN REDIM PRESERVE s%(2)
  IF i = 5 THEN ERASE s% : DIM s$(3)
  ON ERROR IGNORE
NEXT
PRINT MM.ERRMSG$
OPEN "o.txt" FOR OUTPUT AS #1
FOR i = 1 TO 3
  IF i = 2 THEN ERASE t% : DIM t%(4) : LONGSTRING APPEND t%(), "new"
  IF i = 3 THEN ERASE t% : DIM t(4)
  LONGSTRING PRINT #1, t%()
  PRINT i; MM.ERRMSG$
NEXT
CLOSE #1
OPEN "o.txt" FOR INPUT AS #1
DO WHILE NOT EOF(#1) : LINE INPUT #1, l$ : PRINT l$ : LOOP
CLOSE #1
' a SUB's parameter as the source, passed different arrays
DIM p%(4), q%(4)
LONGSTRING APPEND p%(), "pp" : LONGSTRING APPEND q%(), "qq"
FOR i = 1 TO 4
  IF i MOD 2 THEN Show p%() ELSE Show q%()
NEXT
PRINT
SUB Show(a%())
  LOCAL c%(4)
  LONGSTRING CONCAT c%(), a%()
  LONGSTRING PRINT c%();
  LONGSTRING PRINT a%();
END SUB
