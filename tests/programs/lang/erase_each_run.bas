' ERASE run again and again, from program lines, single-line IF parts and
' EXECUTE: its names go in turn, and a fault stops it after the names before
' it, with the same message at every run.
FOR k% = 1 TO 3
  DIM a(3), b%(2), s$ = "t" + STR$(k%)
  a(3) = k% : b%(2) = k% * 2
  PRINT k%; a(3); b%(2); " "; s$
  IF k% = 2 THEN ERASE a, b%(), s$ ELSE ERASE s$, b%(), a
NEXT
DIM q(1)
SUB inner
  LOCAL q(2)
  q(2) = 5
  ERASE q
  PRINT "inner"; BOUND(q())
  ERASE q
END SUB
inner
PRINT "after inner"
ON ERROR SKIP : PRINT BOUND(q())
PRINT MM.ERRMSG$
ON ERROR IGNORE
FOR k% = 1 TO 2
  DIM c(1), d(1)
  ERASE c, d(1) : PRINT MM.ERRMSG$
  DIM c(2) : PRINT "c again"; BOUND(c()); : ERASE c, d
  PRINT " /"
  ERASE nothere : PRINT MM.ERRMSG$
  DIM c(1), d(1) : ERASE c d : PRINT MM.ERRMSG$ : DIM c(1) : ERASE c, d
  ERASE , : PRINT MM.ERRMSG$
  DIM n%(2) : ERASE n! : PRINT MM.ERRMSG$ : ERASE n%
  EXECUTE "DIM e(3)" : EXECUTE "ERASE e" : EXECUTE "DIM e(1)" : PRINT "execute"; BOUND(e())
  EXECUTE "ERASE e, f" : PRINT MM.ERRMSG$
  EXECUTE "ERASE e" : PRINT MM.ERRMSG$
NEXT
