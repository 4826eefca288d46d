' MID$( ) =, BYTE( ) = and BIT( ) = met in loops: plain variables and
' elements, starts and counts of any shape, values that run a FUNCTION, and
' their errors each time round.
s$ = "abcdefgh" : DIM t$(2), b%(2)
t$(1) = "0123456789" : t$(2) = "abcdefghij"
FOR k% = 1 TO 4
  MID$(s$, k% * 2 - 1, 1) = UCASE$(MID$(s$, k% * 2 - 1, 1))
  MID$(t$(k% MOD 2 + 1), k% + 1) = STR$(k%)
  BYTE(s$, k% + 4) = 48 + k%
  BIT(b%(k% MOD 3), k% * 3 - 1) = 1
  IF k% AND 1 THEN MID$(s$, 8, 5) = "zzz" ELSE BIT(b%(0), 0) = k% > 2
NEXT k%
PRINT s$; " "; t$(1); " "; t$(2); b%(0); b%(1); b%(2)
n% = 0
FOR k% = 1 TO 2
  MID$(t$(1), next%()) = CHR$(64 + n%)
  BYTE(t$(1), next%()) = 96 + n%
NEXT k%
PRINT t$(1); n%
FOR k% = 1 TO 2
  ON ERROR SKIP
  MID$(s$, 20 + k%) = "x"
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  BYTE(s$, 0) = 65
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  BYTE(s$, 1) = 256 + k%
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  BIT(b%(1), 64) = 1
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  BIT(s$, 1) = 1
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  MID$(b%(1), 1) = "x"
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  MID$(s$, "1") = "x"
  PRINT MM.ERRMSG$; " / ";
  ON ERROR SKIP
  MID$(s$, 1) = 5
  PRINT MM.ERRMSG$
NEXT k%
FUNCTION next%()
  n% = n% + 1
  next% = n%
END FUNCTION
