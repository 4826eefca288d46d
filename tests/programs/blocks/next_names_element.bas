' a NEXT naming an element is read once, then finds its element again by
' its indexes on every run: the innermost loop's, an outer loop's (the
' loops inside it closed), or no loop's
DIM a%(4), b(2, 2)
FOR r% = 1 TO 2
  FOR a%(r%) = 1 TO 3 : PRINT a%(r%); : NEXT a%(r%)
  FOR b(r%, 2) = 0.5 TO 1.5 STEP 0.5 : PRINT b(r%, 2); : NEXT b(r%, 2)
  PRINT
NEXT r%
' the outer element named while an inner loop stands open
FOR r% = 1 TO 2
  FOR a%(3) = 1 TO 2
    FOR j% = 1 TO 2
      PRINT a%(3); j%;
  NEXT a%(3)
  PRINT "/";
NEXT r%
PRINT
' two loops on elements of one array: the NEXT's index picks the loop
k% = 1
FOR a%(1) = 1 TO 2
  FOR a%(2) = 1 TO 2
    PRINT a%(1); a%(2);
    k% = 2
  NEXT a%(k%)
  k% = 1
NEXT a%(k%)
PRINT
' the index moved to an element with no loop of its own
ON ERROR IGNORE
FOR r% = 1 TO 2
  k% = 1
  FOR a%(k%) = 1 TO 3
    k% = 4
  NEXT a%(k%)
  PRINT MM.ERRMSG$; a%(1)
NEXT r%
