' String elements read where the array keeps them, in text functions, sums,
' comparisons and stores, each met in a loop so that it runs again from its
' decoded form: indexes of every quick shape, and the errors on the way.
DIM s$(5), m$(2, 2), n(3)
DIM short$(2) LENGTH 4
s$(0) = "pear" : s$(1) = "apple" : s$(2) = "fig" : s$(3) = "the quick brown fox"
m$(1, 2) = "plum" : m$(2, 1) = "kiwi"
i% = 1 : f = 1.5 : j = 2
FOR k% = 1 TO 2
  a$ = s$(i%) : b$ = s$(i% + 1) : c$ = s$(f) : d$ = m$(i%, j) + m$(j, i%)
  PRINT a$; " "; b$; " "; c$; " "; d$; " "; s$(i% * 3); "|"; s$(4); "|"
  PRINT UCASE$(s$(i% MOD 2)); LEFT$(s$(3), 3); MID$(s$(j + 1), 5, 5); RIGHT$(m$(1, j), 2)
  PRINT LEN(s$(3)); ASC(s$(i%)); INSTR(s$(3), s$(i% + 1)); INSTR(2, s$(3), "o"); VAL(s$(i%))
  PRINT s$(0) + "/" + s$(i%) + "/" + LCASE$(m$(2, 1)); s$(i%) < s$(i% + 1); s$(i%) = a$
NEXT k%
' Stores into elements: from elements, functions and sums, then the
' element's own text used in its new value.
FOR k% = 1 TO 2
  s$(5) = s$(i%) : s$(4) = s$(i% + 1) + "!" : m$(0, 0) = LEFT$(s$(3), 9)
  s$(5) = s$(5) + s$(5)
  t$ = s$(i%) : s$(i%) = s$(i% + 1) : s$(i% + 1) = t$
  PRINT s$(5); " "; s$(4); " "; m$(0, 0); " "; s$(1); " "; s$(2)
  u$ = "self" : u$ = u$ : s$(0) = s$(0) : m$(2, 2) = m$(2, 2) : short$(0) = "abc" : short$(0) = short$(0)
  PRINT u$; "|"; s$(0); "|"; m$(2, 2); "|"; short$(0); "|"
NEXT k%
' LENGTH of the array, the longest string, and number targets.
FOR k% = 1 TO 2
  short$(1) = LEFT$(s$(3), 4) : PRINT short$(1);
  ON ERROR SKIP 1
  short$(2) = s$(3)
  PRINT " "; MM.ERRNO; " "; MM.ERRMSG$; " ["; short$(2); "]"
  long$ = STRING$(250, "x")
  ON ERROR SKIP 1
  w$ = long$ + s$(3)
  PRINT MM.ERRNO; " "; MM.ERRMSG$; LEN(w$)
  ON ERROR SKIP 1
  x = s$(1)
  PRINT MM.ERRNO; " "; MM.ERRMSG$
  ON ERROR SKIP 1
  x = LEFT$(a$, 2)
  PRINT MM.ERRNO; " "; MM.ERRMSG$
  ON ERROR SKIP 1
  n(i%) = "a" + s$(i%)
  PRINT MM.ERRNO; " "; MM.ERRMSG$; x; n(i%)
NEXT k%
' Indexes out of bounds, of a text, and names first made by an index.
FOR k% = 1 TO 2
  ON ERROR SKIP 1
  w$ = s$(i% + 9)
  PRINT MM.ERRNO; " "; MM.ERRMSG$
  ON ERROR SKIP 1
  w$ = UCASE$(m$(i%, 3))
  PRINT MM.ERRNO; " "; MM.ERRMSG$
  ON ERROR SKIP 1
  w$ = s$(a$)
  PRINT MM.ERRNO; " "; MM.ERRMSG$
  w$ = s$(fresh% + 2)
  PRINT w$; fresh%
NEXT k%
' The array made again, smaller and larger: each read finds it anew.
FOR k% = 1 TO 3
  PRINT "["; s$(2); "]";
  ERASE s$
  DIM s$(k% * 2)
  s$(2) = "new" + STR$(k%)
NEXT k%
PRINT
ON ERROR SKIP 1
w$ = s$(7)
PRINT MM.ERRNO; " "; MM.ERRMSG$
PRINT UCASE$(q$(1))
