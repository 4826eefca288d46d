' DATA items of every shape read again and again, into numbers and strings,
' from several DATA lines, with RESTORE to a label between passes.
k = 5
FUNCTION Twice(n)
  Twice = n * 2
END FUNCTION
FOR pass% = 1 TO 3
  RESTORE table
  FOR i% = 1 TO 4
    READ a$, b
    PRINT "["; a$; "]"; b;
  NEXT i%
  PRINT
  READ w$, x$, y$, z$
  PRINT w$; "|"; x$; "|"; y$; "|"; z$
  READ n1, n2, n3
  PRINT n1; n2; n3
  k = k + 1
NEXT pass%
RESTORE
READ first$
PRINT first$
RESTORE bad
READ q
PRINT "not reached"; q
DATA "start"
table:
DATA 7, -7, &HFF, 1.5E3, rope, 12
DATA "a,b", 1E400, "", &B101
DATA k, k + 1, Twice(k), 123456789012345678901
DATA 2 * k, Twice(3) + 1, -&H10
bad:
DATA word
