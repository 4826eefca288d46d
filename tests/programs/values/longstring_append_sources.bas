' LONGSTRING APPEND of every kind of string source, each met in a loop so
' that it runs again from its decoded form: variables and elements are read
' where they are kept, anything else is evaluated; the errors on the way.
DIM s%(20), w$(3), n(2)
w$(1) = "one" : w$(2) = "two"
a$ = "ab" : i% = 1
SUB AddLocal(t$)
  LOCAL u$ = t$ + "!"
  LONGSTRING APPEND s%(), u$
  LONGSTRING APPEND s%(), t$
END SUB
FOR k% = 1 TO 2
  LONGSTRING APPEND s%(), a$
  LONGSTRING APPEND s%(), w$(i%)
  LONGSTRING APPEND s%(), w$(i% + 1) 
  LONGSTRING APPEND s%(), "-"
  LONGSTRING APPEND s%(), a$ + w$(3) + CHR$(48 + k%)
  AddLocal "L"
  LONGSTRING APPEND s%(), empty$
  PRINT LGETSTR$(s%(), 1, 100); LLEN(s%())
  a$ = "xyz" : i% = 2
NEXT k%
FOR k% = 1 TO 2
  ON ERROR SKIP 1
  LONGSTRING APPEND s%(), n(1)
  PRINT MM.ERRNO; " "; MM.ERRMSG$
  ON ERROR SKIP 1
  LONGSTRING APPEND s%(), w$(i% + 5)
  PRINT MM.ERRNO; " "; MM.ERRMSG$
  ON ERROR SKIP 1
  LONGSTRING APPEND s%(), w$(i%) x
  PRINT MM.ERRNO; " "; MM.ERRMSG$
  ON ERROR SKIP 1
  LONGSTRING APPEND s%(), STRING$(255, "z")
  PRINT MM.ERRNO; " "; MM.ERRMSG$; LLEN(s%())
NEXT k%
PRINT LGETSTR$(s%(), 1, 60)
' Texts of lengths about the sixteen characters narrowed at a time.
DIM b%(40)
alpha$ = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ"
FOR k% = 14 TO 34 STEP 5
  p$ = LEFT$(alpha$, k%)
  LONGSTRING CLEAR b%()
  LONGSTRING APPEND b%(), p$
  LONGSTRING APPEND b%(), p$
  PRINT LLEN(b%()); " "; LGETSTR$(b%(), k% - 1, 4); " "; LGETSTR$(b%(), 2 * k% - 1, 2)
NEXT k%
LONGSTRING APPEND s%(), undeclared$(1)
