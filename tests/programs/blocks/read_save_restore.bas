' READ SAVE keeps the read position and READ RESTORE goes back to it; a
' second SAVE replaces the first. Neither takes a DATA item.
ON ERROR SKIP
READ RESTORE
PRINT "with nothing saved: "; MM.ERRMSG$
READ a
READ SAVE
READ b, c
READ RESTORE
READ d
PRINT a; b; c; d
READ SAVE
READ e
READ SAVE
READ f
READ RESTORE
READ g
PRINT e; f; g
' a routine reads a table of its own and leaves the caller's place
READ h
Colours
READ i
PRINT h; i
' RESTORE itself leaves the saved place alone
READ SAVE
RESTORE
READ RESTORE
READ j
PRINT j
DATA 1, 2, 3, 4, 5, 6, 7
SUB Colours
  LOCAL c$
  READ SAVE
  RESTORE colours
  READ c$
  PRINT c$;
  READ c$
  PRINT " "; c$
  READ RESTORE
END SUB
colours:
DATA "red", "green"
