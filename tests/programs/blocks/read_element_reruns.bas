' READs into elements run several times, so their later runs take the form
' their first run decoded: the elements, values and errors must be the
' first run's.
DIM a%(5), s$(3), m(2, 2), c%(2, 2, 2)
FOR pass% = 1 TO 3
  RESTORE items
  READ a%(pass%), s$(pass%), m(pass% - 1, pass% MOD 3), c%(1, pass% - 1, 2), n%
  READ k%, a%(k%), a%(k% + 1)
  PRINT a%(pass%); " "; s$(pass%); m(pass% - 1, pass% MOD 3); c%(1, pass% - 1, 2); n%; a%(k%); a%(k% + 1)
NEXT pass%
' Items that are evaluated (a word, an expression, a FUNCTION) into elements,
' the FUNCTION changing the index variable: the element is the one named first.
i% = 1
FOR pass% = 1 TO 2
  RESTORE worked
  READ a%(i%), s$(i%), a%(i% + 1)
  PRINT a%(1); a%(2); a%(3); " "; s$(1); " "; i%
NEXT pass%
' An index out of bounds, an array not declared, a number target given a
' word, and DATA run out: the same error each run.
ON ERROR IGNORE
FOR pass% = 1 TO 2
  RESTORE items
  READ a%(9)
  PRINT MM.ERRMSG$
  READ b%(1)
  PRINT MM.ERRMSG$
  RESTORE worked
  READ a%(1), a%(2)
  PRINT MM.ERRMSG$
  RESTORE last
  READ a%(0), a%(1)
  PRINT MM.ERRMSG$; a%(0)
  ON ERROR IGNORE
NEXT pass%
ON ERROR ABORT
' The array erased and made again with other bounds between runs.
FOR pass% = 1 TO 2
  ERASE a%
  DIM a%(pass%)
  RESTORE items
  READ a%(pass%)
  PRINT a%(pass%); BOUND(a%())
NEXT pass%
' A LOCAL array of the same name in a SUB called twice.
Fill
Fill
END
SUB Fill
  LOCAL a%(2)
  RESTORE items
  READ a%(2)
  PRINT "local"; a%(2)
END SUB
FUNCTION Bump%()
  i% = i% + 1
  Bump% = 40 + i%
END FUNCTION
items:
DATA 10, "ten", 1.5, &H10, 7, 2, 20, 21
worked:
DATA Bump%(), word, i% * 3
last:
DATA 99
