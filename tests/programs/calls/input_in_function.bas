' INPUT cannot wait inside a FUNCTION evaluated in an expression.
FUNCTION ASK$()
  INPUT "Name"; N$
  ASK$ = N$
END FUNCTION
PRINT "Hello " + ASK$()
