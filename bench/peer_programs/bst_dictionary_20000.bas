' A dictionary of made-up words kept in a binary search tree held in arrays:
' a FUNCTION with a STATIC seed gives the next pseudo-random number, another
' FUNCTION makes a word of letters from it, a recursive FUNCTION inserts each
' word (counting repeats), an iterative FUNCTION looks words up, and a
' recursive SUB walks the tree in order to check that it stays sorted.
DIM w$(20001) LENGTH 6, lf%(20001), rt%(20001), cnt%(20001)
nodes% = 0 : root% = 0
FOR i% = 1 TO 20000
  root% = insert%(root%, word$())
NEXT i%
hits% = 0
FOR i% = 1 TO 20000
  IF find%(word$()) THEN hits% = hits% + 1
NEXT i%
last$ = "" : ok% = 1 : seen% = 0 : depth% = 0
walk root%
PRINT (nodes% * 7 + hits% * 13 + seen% * 3 + ok% + depth%) MOD 1000003

FUNCTION nextnum%(n%)
  STATIC seed%
  seed% = (seed% * 75 + 74) MOD 65537
  nextnum% = seed% MOD n%
END FUNCTION

FUNCTION word$()
  LOCAL k%, t$
  FOR k% = 1 TO 2 + nextnum%(3)
    t$ = t$ + CHR$(97 + nextnum%(7))
  NEXT k%
  word$ = t$
END FUNCTION

' Puts t$ in the tree below node n% (0: none yet) and gives the node that
' now stands there.
FUNCTION insert%(n%, t$)
  IF n% = 0 THEN
    nodes% = nodes% + 1
    w$(nodes%) = t$ : cnt%(nodes%) = 1
    insert% = nodes%
  ELSEIF t$ < w$(n%) THEN
    lf%(n%) = insert%(lf%(n%), t$)
    insert% = n%
  ELSEIF t$ > w$(n%) THEN
    rt%(n%) = insert%(rt%(n%), t$)
    insert% = n%
  ELSE
    cnt%(n%) = cnt%(n%) + 1
    insert% = n%
  ENDIF
END FUNCTION

FUNCTION find%(t$)
  LOCAL n%
  n% = root%
  DO WHILE n% <> 0
    IF t$ = w$(n%) THEN find% = cnt%(n%) : EXIT FUNCTION
    IF t$ < w$(n%) THEN n% = lf%(n%) ELSE n% = rt%(n%)
  LOOP
  find% = 0
END FUNCTION

SUB walk(n%)
  STATIC level%
  IF n% = 0 THEN EXIT SUB
  level% = level% + 1
  IF level% > depth% THEN depth% = level%
  walk lf%(n%)
  IF w$(n%) <= last$ THEN ok% = 0
  last$ = w$(n%) : seen% = seen% + cnt%(n%)
  walk rt%(n%)
  level% = level% - 1
END SUB
