' Each RESTORE runs several times, so its later runs take the form its first
' run decoded: the positions and errors must be the first run's.
FOR pass% = 1 TO 3
  RESTORE
  READ a$
  RESTORE second
  READ b$
  RESTORE 200
  READ c$
  IF pass% MOD 2 THEN lbl$ = "second" ELSE lbl$ = " First "
  RESTORE lbl$
  READ d$
  RESTORE Where$(pass%)
  READ e$
  PRINT a$; "|"; b$; "|"; c$; "|"; d$; "|"; e$
NEXT pass%
' A bare name that is no label is a variable's once one of its name exists,
' and a label not found before; a variable named like a label stays the label.
FOR pass% = 1 TO 3
  ON ERROR IGNORE
  RESTORE later
  IF MM.ERRNO THEN PRINT MM.ERRMSG$ ELSE READ f$ : PRINT f$
  later = 100 * pass%
  second = 200
  RESTORE second
  READ g$
  PRINT g$
NEXT pass%
' What is not found is named, on every run.
ON ERROR IGNORE
FOR pass% = 1 TO 2
  RESTORE 300
  PRINT MM.ERRMSG$
  RESTORE pass% / 7
  PRINT MM.ERRMSG$
  RESTORE 1 +
  PRINT MM.ERRMSG$
  RESTORE nothing$
  PRINT MM.ERRMSG$
NEXT pass%
ON ERROR ABORT
' RESTORE run by EXECUTE and in a single-line IF's part.
FOR pass% = 1 TO 2
  EXECUTE "RESTORE second"
  READ h$
  IF pass% THEN RESTORE 100 : READ i$
  PRINT h$; "|"; i$
NEXT pass%
END
FUNCTION Where$(k%)
  IF k% = 2 THEN Where$ = "first" ELSE Where$ = "200"
END FUNCTION
first:
DATA "first item"
second:
DATA "second item"
100 DATA "line 100"
200 DATA "line 200"
