' A SUB's arguments that are elements standing alone: each is the element
' itself for the call, found in its turn, in a statement or an IF's part.
DIM a%(6), s$(3), m!(2, 2)
FOR i% = 1 TO 5
  addto a%(i% MOD 3 + 1), i%
  IF i% > 2 THEN addto a%(5), 10
  grow s$(i% MOD 2 + 1), CHR$(64 + i%)
  addf m!(1, 2), i% / 4
NEXT i%
FOR i% = 1 TO 6 : PRINT a%(i%); : NEXT i%
PRINT
PRINT s$(1); " "; s$(2); " "; m!(1, 2)
' The element is found before a later argument's FUNCTION changes its index.
n% = 1
FOR i% = 1 TO 2
  addto a%(n%), setn%(6)
  PRINT n%; a%(1); a%(6)
  n% = 1
NEXT i%
' An integer element given to a float parameter is a copy.
FOR i% = 1 TO 2 : addf a%(2), 0.5 : NEXT i%
PRINT a%(2)
' A tree walked by a recursive SUB through elements.
DIM lf%(9), rt%(9), v%(9)
FOR i% = 1 TO 9 : v%(i%) = (i% * 7) MOD 10 : NEXT i%
FOR i% = 2 TO 9 : place 1, i% : NEXT i%
walk lf%(1) : PRINT "|";
walk 1 : PRINT
' The array made again, then erased, between runs.
FOR pass% = 1 TO 3
  IF pass% = 2 THEN ERASE a% : DIM a%(2, 2)
  IF pass% = 3 THEN ERASE a%
  ON ERROR SKIP
  addto a%(2), 1
  PRINT pass%; MM.ERRNO; " "; MM.ERRMSG$
NEXT pass%
FOR i% = 3 TO 5
  addto lf%(i% * 2), 1
  PRINT lf%(i% * 2);
NEXT i%

SUB addto(v%, k%)
  v% = v% + k%
END SUB

SUB addf(v!, k!)
  v! = v! + k!
  PRINT "f"; v!;
END SUB

SUB grow(t$, c$)
  t$ = t$ + c$
END SUB

FUNCTION setn%(k%)
  n% = k%
  setn% = 100
END FUNCTION

SUB place(at%, k%)
  IF v%(k%) < v%(at%) THEN
    IF lf%(at%) = 0 THEN lf%(at%) = k% ELSE place lf%(at%), k%
  ELSE
    IF rt%(at%) = 0 THEN rt%(at%) = k% ELSE place rt%(at%), k%
  ENDIF
END SUB

SUB walk(n%)
  IF n% = 0 THEN EXIT SUB
  walk lf%(n%)
  PRINT v%(n%);
  walk rt%(n%)
END SUB
