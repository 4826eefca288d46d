' ONEWIRE READ's targets (plain variables of each kind, elements, elements
' whose indexes call a FUNCTION, a target that is no variable, too many or
' too few of them) are found the same way, with the same errors after the
' same bytes, on every pass of a loop as on the first, in a SUB's LOCALs
' and under EXECUTE.
DIM b%(4), c(2, 2), e$(2)
e$(0) = "ONEWIRE READ GP2, 0, 2, lo%, hi%"
e$(1) = "ONEWIRE READ GP2, 0, 1, lo%, hi%"
e$(2) = "ONEWIRE READ GP2, 0, 2, lo%"
FOR pass% = 1 TO 3
  ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE
  ONEWIRE READ GP2, 0, 5, lo%, hi, b%(pass%), c(pass% - 1, Twice(1)), th!
  PRINT pass%; lo%; hi; b%(pass%); c(pass% - 1, 2); th!;
  ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE
  ONEWIRE READ GP2, 0, 2 , b%(0) , b%(pass% + 1)
  PRINT b%(0); b%(pass% + 1);
  Scratch pass%
  ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE
  ONEWIRE READ GP2, 0, 0
  ON ERROR SKIP : ONEWIRE READ GP2, 0, 2, lo% : PRINT "1: "; MM.ERRMSG$; lo%
  ON ERROR SKIP : ONEWIRE READ GP2, 0, 1, lo%, hi% : PRINT "2: "; MM.ERRMSG$; lo%
  ON ERROR SKIP : ONEWIRE READ GP2, 0, 2, lo% hi% : PRINT "3: "; MM.ERRMSG$
  ON ERROR SKIP : ONEWIRE READ GP2, 0, 2, lo%, 5 : PRINT "4: "; MM.ERRMSG$
  ON ERROR SKIP : ONEWIRE READ GP2, 0, 1, b%(pass% + 3) : PRINT "5: "; MM.ERRMSG$
  ON ERROR SKIP : ONEWIRE READ GP2, 0, 1, s$ : PRINT "6: "; MM.ERRMSG$
  ON ERROR SKIP : ONEWIRE READ GP2, 0, 2, b%(), lo% : PRINT "7: "; MM.ERRMSG$
  ON ERROR SKIP : ONEWIRE READ GP2, 0, 2, lo%, : PRINT "8: "; MM.ERRMSG$
  ON ERROR SKIP : ONEWIRE READ GP2, 0, 1, b%(1 / 0) : PRINT "9: "; MM.ERRMSG$
  ON ERROR SKIP : EXECUTE e$(pass% - 1) : PRINT "10: "; MM.ERRMSG$; lo%
NEXT pass%

' LOCALs found afresh on each call.
SUB Scratch n%
  LOCAL a%, d%(2)
  ONEWIRE WRITE GP2, 1, 2, &HCC, &HBE
  ONEWIRE READ GP2, 0, 3, a%, d%(n% - 1), d%(2)
  PRINT " "; a%; d%(n% - 1); d%(2)
END SUB

FUNCTION Twice(x)
  Twice = 2 * x
END FUNCTION
