' A STATIC with no name raises its error at every call, the first and the
' later ones alike.
FOR i% = 1 TO 3 : ON ERROR IGNORE : s : PRINT i%; MM.ERRNO; " "; MM.ERRMSG$ : NEXT
SUB s
  STATIC
  PRINT "in";
END SUB
