' Keys typed for the run reach INKEY$ read inside a FUNCTION that an
' expression calls: one that waits for a key, one that pauses between its
' looks, and one called from a PRINT item.
FUNCTION Key%()
  LOCAL k$
  DO : k$ = INKEY$ : LOOP UNTIL k$ <> ""
  Key% = ASC(k$)
END FUNCTION

FUNCTION SlowKey$()
  DO
    SlowKey$ = INKEY$
    IF SlowKey$ = "" THEN PAUSE 5
  LOOP UNTIL SlowKey$ <> ""
END FUNCTION

DO
  v = Key%()
  PRINT v;
LOOP UNTIL v = 13
PRINT
k$ = SlowKey$() + SlowKey$()
PRINT k$
PRINT "last: "; Key%()
