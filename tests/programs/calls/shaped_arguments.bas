' Whole arrays and arguments left out, passed by a call statement run many
' times: each run binds the array the name finds then, by reference, and
' makes a left-out parameter afresh.
SUB Bump(b%())
  LOCAL k%
  FOR k% = 0 TO BOUND(b%())
    INC b%(k%), k% + 1
  NEXT k%
END SUB
SUB Show(n%, t$, f!)
  PRINT n%; " ["; t$; "]"; f!
END SUB
SUB Inner
  LOCAL a%(1)
  Bump a%() : PRINT "local"; a%(0); a%(1)
END SUB
FUNCTION Wipe(x)
  IF x > 1 THEN ERASE a%
  Wipe = x
END FUNCTION
SUB Pair(n, b%())
  PRINT "pair"; n; BOUND(b%())
END SUB
DIM a%(2)
FOR i% = 1 TO 3
  Bump a%()
  PRINT a%(0); a%(1); a%(2)
  IF i% > 1 THEN Bump a%() : Show i%, , 1.5 ELSE Show , "x"
  Show i%, "y",
NEXT i%
PRINT a%(0); a%(1); a%(2)
Inner
ERASE a%
DIM a%(4)
FOR i% = 1 TO 2
  Bump a%()
NEXT i%
PRINT a%(0); a%(4)
ON ERROR IGNORE
FOR i% = 1 TO 2
  Pair Wipe(i%), a%()
  PRINT MM.ERRMSG$
NEXT i%
ON ERROR ABORT
Pair 9, a%()
