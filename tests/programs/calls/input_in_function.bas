' INPUT and LINE INPUT inside a FUNCTION evaluated in an expression wait for
' their answers as anywhere else.
FUNCTION ASK$()
  INPUT "Name"; N$
  ASK$ = N$
END FUNCTION
FUNCTION Again()
  LINE INPUT "Again (y/n)? ", a$
  Again = UCASE$(a$) = "Y"
END FUNCTION
DO
  h$ = "Hello " + ASK$() + "!"
  PRINT h$
LOOP WHILE Again()
PRINT "bye"
