' Documented smaller forms: DIM ... LENGTH n before AS STRING, BOUND of an
' unused dimension, an unsigned MATH SHIFT, and TIME$ set from HH and HH:MM.
DIM s(5, 10) LENGTH 20 AS STRING
s(5, 10) = "hello"
PRINT s(5, 10); BOUND(s(), 2)
DIM u AS STRING LENGTH 5, v LENGTH 6 AS STRING
PRINT u; v
DIM t$(3) LENGTH 8
PRINT BOUND(t$(), 1); BOUND(t$(), 2); BOUND(t$(), 6)
DIM a%(2), b%(2)
a%(0) = -8 : a%(1) = 16 : a%(2) = -1
MATH SHIFT a%(), -1, b%(), U
PRINT b%(0); b%(1); b%(2)
MATH SHIFT a%(), -4, b%()
PRINT b%(0); b%(1); b%(2)
MATH SHIFT a%(), -63, b%(), U
PRINT b%(2)
MATH SHIFT a%(), 2, b%(), U
PRINT b%(0); b%(1); b%(2)
TIME$ = "9"
PRINT TIME$
TIME$ = "9:30"
PRINT TIME$
TIME$ = "23:59:58"
PRINT TIME$
ON ERROR SKIP
PRINT BOUND(t$(), 7)
PRINT MM.ERRMSG$
ON ERROR SKIP
TIME$ = ""
PRINT MM.ERRMSG$
ON ERROR SKIP
DIM w LENGTH 4 AS STRING LENGTH 5
PRINT MM.ERRMSG$
