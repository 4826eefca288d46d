' EXECUTE of nested single-line IFs: a string holds at most 255 characters,
' so 24 levels run and a text of more is refused as too long before it
' starts, whatever its conditions.
s$ = ""
FOR i = 1 TO 24 : s$ = s$ + "IF 1 THEN " : NEXT
EXECUTE s$ + "PRINT 24"
ON ERROR SKIP
EXECUTE "IF 0 THEN " + s$ + "PRINT 25"
PRINT MM.ERRMSG$
