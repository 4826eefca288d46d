' Texts compared where they are kept: elements, variables and constants,
' every order operator, indexes worked out from operators.
DIM s$(4), t$(2, 2)
s$(0) = "pear" : s$(1) = "apple" : s$(2) = "apple" : s$(3) = "Apple" : s$(4) = ""
t$(1, 2) = "fig"
i% = 1 : f = 1.5 : w$ = "apple"
FOR k% = 0 TO 3
  PRINT s$(k%) < s$(k% + 1); s$(k%) <= s$(k% + 1); s$(k%) = s$(k% + 1);
  PRINT s$(k%) <> s$(k% + 1); s$(k%) >= s$(k% + 1); s$(k%) > s$(k% + 1)
NEXT k%
PRINT s$(i%) = w$, w$ = s$(i% + 1), s$(i% * 2) = "apple", "pear" > s$(i% - 1)
PRINT s$(f) = s$(f + 0.5), t$(i%, i% + 1) = "fig", s$(4) < s$(0), s$(4) = ""
' A name the right side's index makes for the first time.
PRINT s$(1) = s$(fresh% + 2)
ON ERROR SKIP 1
PRINT s$(i%) > s$(i% + 9)
PRINT MM.ERRNO; " "; MM.ERRMSG$
ON ERROR SKIP 1
PRINT s$(i% + 9) > s$(i%)
PRINT MM.ERRNO; " "; MM.ERRMSG$
ON ERROR SKIP 1
PRINT s$(i%) > s$(i% + 9223372036854775807)
PRINT MM.ERRNO; " "; MM.ERRMSG$
ON ERROR SKIP 1
PRINT s$(i%) > 5
PRINT MM.ERRNO; " "; MM.ERRMSG$
PRINT s$(i%) = no_such$
