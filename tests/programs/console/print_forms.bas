' Each PRINT below runs three times: its first run decodes it, the later
' ones run its form, and every run must print the same.
FUNCTION side$(n%)
  calls% = calls% + 1
  PRINT "<in"; n%; ">";
  side$ = "f" + STR$(n%)
END FUNCTION
DIM a%(3) = (5, 6, 7, 8)
OPEN "forms.txt" FOR OUTPUT AS #1
FOR pass% = 1 TO 3
  PRINT pass%; a%(pass%); -pass% / 4, "z"; TAB(12); "t"; SPACE$(2); "s"
  PRINT "x"; side$(pass%); "y"
  ? 1.5E+20, "q",
  PRINT
  PRINT #1, pass%; " "; side$(pass% * 10), TAB(8); "end"
  f% = 1
  PRINT #f%, "by expression"; pass%
  PRINT #0, "zero"; pass%
  PRINT #(f% - 1), "zero again"
  IF pass% > 1 THEN PRINT "then"; pass% : PRINT "more" ELSE PRINT "else"; pass%
  PRINT "no newline";
  PRINT
NEXT pass%
CLOSE #1
OPEN "forms.txt" FOR INPUT AS #1
DO WHILE NOT EOF(#1)
  LINE INPUT #1, l$
  PRINT "[" + l$ + "]"
LOOP
CLOSE #1
PRINT "calls"; calls%
' Errors come where the text raises them, after the items before them ran,
' on every run alike.
ON ERROR SKIP
FOR pass% = 1 TO 2
  ON ERROR SKIP
  PRINT "before"; side$(pass%); TAB(3; "after"
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  PRINT "v"; 1 / 0; "w"
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  PRINT #3, "closed"
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  PRINT #11, "too far"
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  PRINT #0 "no comma"
  PRINT MM.ERRMSG$
  ON ERROR SKIP
  PRINT "a" + 1
  PRINT MM.ERRMSG$
NEXT pass%
EXECUTE "PRINT " + CHR$(34) + "run by EXECUTE" + CHR$(34) + "; 2 * 3"
EXECUTE "PRINT #0, 7; TAB(4); 8"
