' Assignments in single-line IF parts, run many times: a FUNCTION in a
' piece, a parameter bound to an element between pieces, an error in a
' later piece on a later run, and ON ERROR SKIP.
DIM a%(4)
FOR i% = 1 TO 6
  IF i% AND 1 THEN x% = i% : y% = Twice(x%) ELSE x% = -i% : y% = x% * 3
  PRINT x%; y%;
NEXT i%
PRINT
AddTo a%(2)
PRINT a%(2)
FOR i% = 1 TO 4
  ON ERROR SKIP
  IF i% > 0 THEN a%(i%) = i% : b% = 10 \ (3 - i%) : PRINT "ran"; i%;
  PRINT " err"; MM.ERRNO; a%(i%); b%
NEXT i%
s$ = ""
FOR i% = 1 TO 5
  IF i% < 4 THEN s$ = s$ + "a" : n% = LEN(s$) ELSE s$ = LEFT$(s$, 1) : n% = -1
  PRINT s$; n%;
NEXT i%
PRINT
FOR i% = 1 TO 5
  IF i% THEN a%(i%) = i% * 2 : PRINT a%(i%);
NEXT i%
END

FUNCTION Twice(v%)
  IF v% > 3 THEN Twice = v% * 2 : EXIT FUNCTION ELSE Twice = v% + v%
END FUNCTION

SUB AddTo(e%)
  LOCAL k%
  FOR k% = 1 TO 3
    IF k% THEN e% = e% + k% : a%(3) = a%(2) * 10
    PRINT e%; a%(3);
  NEXT k%
  PRINT
END SUB
