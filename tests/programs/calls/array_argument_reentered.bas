' A call whose arguments are a whole array and a FUNCTION that runs the same
' call again (deeper, with another array) binds each call's own array.
DIM a(3), c(5)
FUNCTION Size(b(), n)
  IF n > 0 THEN
    Size = Size(b(), Other(n))
  ELSE
    Size = BOUND(b())
  ENDIF
END FUNCTION
FUNCTION Other(n)
  PRINT "<"; Size(c(), n - 1); ">";
  Other = n - 1
END FUNCTION
SUB Show(b(), n)
  PRINT "["; BOUND(b()); n; "]";
END SUB
FUNCTION Again(n)
  IF n > 0 THEN Show c(), Again(n - 1)
  Again = n
END FUNCTION
FOR i% = 1 TO 3
  PRINT Size(a(), i%)
  Show a(), Again(i%) : PRINT
NEXT i%
