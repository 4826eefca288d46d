' A routine called again and again with whole arrays binds each call's own
' array, whichever it is, with its own bounds and type, and holds none of
' them once it has returned.
DIM a%(2), b%(5), s$(1) LENGTH 6, f!(1, 2)
SUB Fill(v%(), n%)
  LOCAL k%
  FOR k% = 0 TO BOUND(v%())
    v%(k%) = n% + k%
  NEXT k%
  PRINT "fill"; BOUND(v%()); v%(BOUND(v%()))
END SUB
SUB Texts(t$())
  t$(1) = t$(1) + "ab"
  PRINT "texts ["; t$(0); "] ["; t$(1); "]"
END SUB
SUB Grid(g!())
  g!(1, 2) = g!(1, 2) + 0.5
  PRINT "grid"; g!(1, 2); BOUND(g!(), 2)
END SUB
SUB Two(x%(), y%())
  x%(0) = y%(0) + 100
END SUB
FUNCTION Gone(n%)
  IF n% = 3 THEN ERASE b%
  Gone = n%
END FUNCTION
SUB Late(n%, v%())
  PRINT "late"; n%;
  PRINT BOUND(v%())
END SUB
FOR i% = 1 TO 3
  Fill a%(), i%
  Fill b%(), 10 * i%
  Texts s$()
  Grid f!()
  Two a%(), b%()
  PRINT a%(0); b%(0)
NEXT i%
ON ERROR IGNORE
Texts s$()
PRINT MM.ERRMSG$; " ["; s$(1); "]"
ON ERROR ABORT
ERASE a%
DIM a%(7)
Fill a%(), 1
PRINT a%(7)
FOR i% = 1 TO 3
  ON ERROR IGNORE
  Late Gone(i%), b%()
  IF MM.ERRNO THEN PRINT : PRINT MM.ERRMSG$
  ON ERROR ABORT
NEXT i%
DIM b%(1)
Fill b%(), 5
' (a returned call holds no block: nearly all of the memory is taken here)
DIM f1%(16000000), f2%(16000000), f3%(16000000), f4%(16000000), f5%(16000000), f6%(16000000), f7%(16000000)
DIM big%(12000000)
FOR i% = 1 TO 3 : Two big%(), b%() : NEXT i%
ERASE big%
DIM other%(12000000)
Two other%(), b%()
PRINT other%(0)
