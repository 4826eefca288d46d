' LENGTH given by an expression, before or after AS, run again and again: it
' limits the elements, is rounded, and one out of range, not a number or
' followed by a comparison stops at the same place.
n% = 3
FOR i% = 1 TO 3 : Grow i% : NEXT
ON ERROR SKIP : DIM a$(1) LENGTH n% * 100 : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM b$(1) LENGTH "x" : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM c$(1) LENGTH (n% - 3) AS STRING : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM d$(1) LENGTH n% = 1 : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM e$(1) LENGTH n% > 1 : PRINT MM.ERRMSG$
ON ERROR SKIP : DIM f$(1) LENGTH 2.5 : f$(0) = "abc" : PRINT MM.ERRMSG$
DIM g(1) AS STRING LENGTH n% + 1, h$(2) LENGTH LEN("abcd") = ("a", "bb", "ccc")
ON ERROR SKIP : g(0) = "abcde" : PRINT MM.ERRMSG$
PRINT h$(2)
SUB Grow k%
  LOCAL s$(2) LENGTH k% + 1, t(1) AS STRING LENGTH MAX(k%, 2)
  ON ERROR SKIP : s$(0) = "abcd" : PRINT MM.ERRMSG$;
  ON ERROR SKIP : t(1) = "xyz" : PRINT " / "; MM.ERRMSG$
END SUB
