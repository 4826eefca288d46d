' An error inside a FUNCTION runs under ON ERROR there: the FUNCTION goes on and
' returns, and the program goes on in the caller's scope.
FUNCTION RATIO(A, B)
  LOCAL Q
  FOR K = 1 TO 3
    Q = A / B
  NEXT K
  RATIO = Q
END FUNCTION
ON ERROR SKIP 1
R = RATIO(1, 0)
PRINT "errno"; MM.ERRNO; " "; MM.ERRMSG$
Q = 5
PRINT "global Q"; Q
FOR I = 1 TO 2
  PRINT RATIO(I, 2);
NEXT I
PRINT
ON ERROR IGNORE
PRINT RATIO(2, 0)
PRINT "still here"
