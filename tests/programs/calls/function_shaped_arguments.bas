' A FUNCTION called in an expression with whole arrays and arguments left
' out, again and again: each call binds the array its name finds then, by
' reference, and makes a left-out parameter afresh.
DIM a%(3), b!(1, 1), t$(2)
FUNCTION Total(v%())
  LOCAL k%, s%
  FOR k% = 0 TO BOUND(v%())
    s% = s% + v%(k%)
  NEXT k%
  v%(0) = v%(0) + 1
  Total = s%
END FUNCTION
FUNCTION Join$(w$(), sep$)
  Join$ = w$(0) + sep$ + w$(1) + sep$ + w$(2)
END FUNCTION
FUNCTION Opt(x, y, z$)
  Opt = x * 100 + y * 10 + LEN(z$)
END FUNCTION
FUNCTION Corner!(g!())
  g!(1, 1) = g!(1, 1) + 0.25
  Corner! = g!(1, 1)
END FUNCTION
FUNCTION Wipe(n%)
  IF n% = 3 THEN ERASE a%
  Wipe = n%
END FUNCTION
FUNCTION Both(n, v%())
  Both = n + BOUND(v%())
END FUNCTION
FUNCTION Inner()
  LOCAL a%(1)
  a%(1) = 7
  Inner = Total(a%()) + a%(0)
END FUNCTION
t$(0) = "x" : t$(2) = "z"
FOR i% = 1 TO 3
  a%(i%) = i%
  PRINT Total(a%()); a%(0); " "; Join$(t$(), "-"); Join$(t$(), ); Opt(i%, , "ab"); Opt(, i%); Opt(); Corner!(b!())
  IF i% > 1 THEN PRINT Total(a%()) + Total(a%()) ELSE PRINT Join$(t$())
NEXT i%
PRINT Inner(); a%(0)
ERASE a%
DIM a%(5)
FOR i% = 1 TO 2 : PRINT Total(a%()); : NEXT i%
PRINT
ON ERROR IGNORE
FOR i% = 1 TO 3
  r = Both(Wipe(i%), a%())
  PRINT i%; r; " "; MM.ERRMSG$
NEXT i%
ON ERROR ABORT
PRINT Total(a%())
