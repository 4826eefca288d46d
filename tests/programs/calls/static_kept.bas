' A STATIC keeps its value between calls, in each routine its own, and
' starts again from its initial value after CLEAR empties the store.
FOR i% = 1 TO 3
  counter
  PRINT tally%(i%); " ";
NEXT
PRINT
CLEAR
FOR i% = 1 TO 2
  counter
NEXT
PRINT "after CLEAR"; tally%(0)
PRINT depth%(4)
EXECUTE "twice"
twice
SUB counter
  STATIC n% = 10, h%(3) : n% = n% + 1 : h%(1) = h%(1) + 2
  PRINT n%; h%(1);
END SUB
FUNCTION tally%(k%)
  STATIC t%
  t% = t% + k%
  tally% = t%
END FUNCTION
FUNCTION depth%(k%)
  STATIC calls%
  calls% = calls% + 1
  IF k% > 0 THEN depth% = depth%(k% - 1) ELSE depth% = calls%
END FUNCTION
SUB twice
  EXECUTE "STATIC s$"
  s$ = s$ + "y"
  PRINT s$
END SUB
