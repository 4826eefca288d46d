' A FUNCTION name meets the rules of a variable name: one of 32 characters
' (the type suffix not counted) is refused at its definition, before the
' program runs.
PRINT "must not run"
PRINT JoinTheTwoWordsWithASpaceNow0032$("a", "b")
FUNCTION JoinTheTwoWordsWithASpaceNow0032$(a$, b$)
  JoinTheTwoWordsWithASpaceNow0032$ = a$ + " " + b$
END FUNCTION
