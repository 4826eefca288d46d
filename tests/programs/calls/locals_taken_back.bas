' LOCALs of plain variables that open a routine, taken back at each call:
' typed by suffix, by a type word before the names or by AS; each call
' starts them empty with their own type, a global of the name is seen
' before the LOCAL and after the return, whatever the order of the calls.
a% = 5 : b$ = "gb" : c! = 1.5 : d = 9 : e = 8
SUB typed(n%)
  PRINT "before"; a%; " "; b$; c!; d; e
  LOCAL a%, b$, c!
  LOCAL INTEGER d, e
  LOCAL f AS STRING, g AS INTEGER
  PRINT "empty"; a%; "["; b$; "]"; c!; d; e; "["; f; "]"; g
  a% = n% : b$ = STR$(n%) : c! = n% / 4 : d = n% / 2 : e = n% * 3 : f = b$ + b$ : g = n% / 3
  PRINT "set"; a%; " "; b$; c!; d; e; " "; f; g
END SUB
FOR i% = 1 TO 3 : typed i% : NEXT
PRINT "after"; a%; " "; b$; c!; d; e
' recursion: each depth takes back its own
FUNCTION sum%(n%)
  LOCAL k%, t$
  k% = k% + n% : t$ = t$ + STRING$(n%, "#")
  IF n% > 1 THEN k% = k% + sum%(n% - 1)
  PRINT n%; " "; t$; k%
  sum% = k%
END FUNCTION
PRINT sum%(3) : PRINT sum%(2) : PRINT sum%(4)
' a name without a suffix takes its type from OPTION DEFAULT at each call
SUB untyped
  LOCAL q
  q = 7 / 2
  PRINT "q="; q
END SUB
untyped
OPTION DEFAULT INTEGER
untyped
OPTION DEFAULT FLOAT
untyped
' two routines at one depth, in turn, with names in common
SUB one
  LOCAL x%, y%
  x% = x% + 1 : y% = y% + 2
  PRINT "one"; x%; y%
END SUB
SUB two
  LOCAL y%, x%
  x% = x% + 10 : y% = y% + 20
  PRINT "two"; x%; y%
END SUB
x% = 100 : y% = 200
one : two : one : two
PRINT x%; y%
' a LOCAL among STATICs
SUB mixed
  LOCAL m%
  STATIC n%
  LOCAL o$
  m% = m% + 1 : n% = n% + 1 : o$ = o$ + "o"
  PRINT "mixed"; m%; n%; " "; o$
END SUB
mixed : mixed : mixed
' the call's own variables listed by name while it runs
SUB shown
  LOCAL p%, r$
  p% = 4 : r$ = "r"
  EXECUTE "PRINT p% * 2; r$ + r$"
END SUB
shown : shown
